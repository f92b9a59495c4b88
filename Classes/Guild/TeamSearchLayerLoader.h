#pragma once

#include "Classes/Guild/TeamSearchLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamSearchLayer roots of layouts and applies the node properties to them.
class TeamSearchLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamSearchLayerLoader* loader();

    TeamSearchLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
