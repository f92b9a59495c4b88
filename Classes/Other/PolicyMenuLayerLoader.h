#pragma once

#include "Classes/Other/PolicyMenuLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the PolicyMenuLayer roots of layouts and applies the node properties to them.
class PolicyMenuLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PolicyMenuLayerLoader* loader();

    PolicyMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
