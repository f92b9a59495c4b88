#pragma once

#include "Classes/Guild/TeamEditConditionLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamEditConditionLayer roots of layouts and applies the node properties to them.
class TeamEditConditionLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamEditConditionLayerLoader* loader();

    TeamEditConditionLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
