#pragma once

#include "Classes/Battle/BattleSquareIcon.h"
#include "engine/layout/SpriteLoader.h"

// Makes the BattleSquareIcon nodes of layouts; read as sprites.
class BattleSquareIconLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleSquareIconLoader* loader();

    BattleSquareIcon* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
