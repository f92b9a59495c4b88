#pragma once

#include "Classes/Guild/TeamSearchTopLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamSearchTopLayer roots of layouts and applies the node properties to them.
class TeamSearchTopLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamSearchTopLayerLoader* loader();

    TeamSearchTopLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
