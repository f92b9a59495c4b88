#pragma once

#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonStaminaInfoLayer roots of layouts and applies the node properties to them.
class DungeonStaminaInfoLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonStaminaInfoLayerLoader* loader();

    DungeonStaminaInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
