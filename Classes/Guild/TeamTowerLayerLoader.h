#pragma once

#include "Classes/Guild/TeamTowerLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamTowerLayer roots of layouts and applies the node properties to them.
class TeamTowerLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamTowerLayerLoader* loader();

    TeamTowerLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
