#pragma once

#include "Classes/Guild/TeamIdSearchLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamIdSearchLayer roots of layouts and applies the node properties to them.
class TeamIdSearchLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamIdSearchLayerLoader* loader();

    TeamIdSearchLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
