#pragma once

#include "Classes/Scout/ScoutAcceptLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the ScoutAcceptLayer roots of layouts and applies the node properties to them.
class ScoutAcceptLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ScoutAcceptLayerLoader* loader();

    ScoutAcceptLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
