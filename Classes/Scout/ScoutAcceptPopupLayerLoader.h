#pragma once

#include "Classes/Scout/ScoutAcceptPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the ScoutAcceptPopupLayer roots of layouts and applies the node properties to them.
class ScoutAcceptPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ScoutAcceptPopupLayerLoader* loader();

    ScoutAcceptPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
