#pragma once

#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the UpdateRequiredLayer nodes of layouts and applies the node properties to them.
class UpdateRequiredLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static UpdateRequiredLayerLoader* loader();

    UpdateRequiredLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
