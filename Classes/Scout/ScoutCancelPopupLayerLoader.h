#pragma once

#include "Classes/Scout/ScoutCancelPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the ScoutCancelPopupLayer roots of layouts and applies the node properties to them.
class ScoutCancelPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ScoutCancelPopupLayerLoader* loader();

    ScoutCancelPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
