#pragma once

#include "Classes/Guild/TeamInputLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamInputLayer roots of layouts and applies the node properties to them.
class TeamInputLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamInputLayerLoader* loader();

    TeamInputLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
