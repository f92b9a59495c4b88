#pragma once

#include "Classes/Guild/TeamCreateLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamCreateLayer roots of layouts and applies the node properties to them.
class TeamCreateLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamCreateLayerLoader* loader();

    TeamCreateLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
