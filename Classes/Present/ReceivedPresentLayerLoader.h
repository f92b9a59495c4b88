#pragma once

#include "Classes/Present/ReceivedPresentLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the ReceivedPresentLayer nodes of layouts and applies the node properties to them.
class ReceivedPresentLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ReceivedPresentLayerLoader* loader();

    ReceivedPresentLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
