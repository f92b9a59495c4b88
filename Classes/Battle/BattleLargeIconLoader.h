#pragma once

#include "Classes/Battle/BattleLargeIcon.h"
#include "engine/layout/SpriteLoader.h"

// Makes the BattleLargeIcon nodes of layouts; read as sprites.
class BattleLargeIconLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleLargeIconLoader* loader();

    BattleLargeIcon* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
