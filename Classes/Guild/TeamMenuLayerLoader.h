#pragma once

#include "Classes/Guild/TeamMenuLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamMenuLayer roots of layouts and applies the node properties to them.
class TeamMenuLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamMenuLayerLoader* loader();

    TeamMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
