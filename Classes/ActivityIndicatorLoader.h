#pragma once

#include "Classes/ActivityIndicator.h"
#include "engine/layout/NodeLoader.h"

// Makes the ActivityIndicator nodes of layouts and applies the node properties to them.
class ActivityIndicatorLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ActivityIndicatorLoader* loader();

    ActivityIndicator* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
