#pragma once

#include "Classes/Scout/ScoutPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the ScoutPopupLayer roots of layouts and applies the node properties to them.
class ScoutPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ScoutPopupLayerLoader* loader();

    ScoutPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
