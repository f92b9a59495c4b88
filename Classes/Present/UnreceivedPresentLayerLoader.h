#pragma once

#include "Classes/Present/UnreceivedPresentLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the UnreceivedPresentLayer nodes of layouts and applies the node properties to them.
class UnreceivedPresentLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static UnreceivedPresentLayerLoader* loader();

    UnreceivedPresentLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
