#pragma once

#include "Classes/Other/UpdateNameLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the UpdateNameLayer roots of layouts and applies the node properties to them.
class UpdateNameLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static UpdateNameLayerLoader* loader();

    UpdateNameLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
