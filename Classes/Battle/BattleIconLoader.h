#pragma once

#include "Classes/Battle/BattleIcon.h"
#include "engine/layout/SpriteLoader.h"

// Makes the BattleIcon nodes of layouts; read as sprites.
class BattleIconLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleIconLoader* loader();

    BattleIcon* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
