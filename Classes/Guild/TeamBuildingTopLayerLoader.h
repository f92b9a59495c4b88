#pragma once

#include "Classes/Guild/TeamBuildingTopLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamBuildingTopLayer roots of layouts and applies the node properties to them.
class TeamBuildingTopLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamBuildingTopLayerLoader* loader();

    TeamBuildingTopLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
