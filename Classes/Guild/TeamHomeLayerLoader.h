#pragma once

#include "Classes/Guild/TeamHomeLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamHomeLayer roots of layouts and applies the node properties to them.
class TeamHomeLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamHomeLayerLoader* loader();

    TeamHomeLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
