#pragma once

#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonStageSelectLayer roots of layouts and applies the node properties to them.
class DungeonStageSelectLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonStageSelectLayerLoader* loader();

    DungeonStageSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
