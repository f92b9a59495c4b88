#pragma once

#include "Classes/Dungeon/DungeonBattleSelectLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonBattleSelectLayer nodes of layouts and applies the node properties to them.
class DungeonBattleSelectLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonBattleSelectLayerLoader* loader();

    DungeonBattleSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
