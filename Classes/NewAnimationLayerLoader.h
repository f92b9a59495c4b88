#pragma once

#include "Classes/NewAnimationLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the NewAnimationLayer nodes of layouts and applies the node properties to them.
class NewAnimationLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static NewAnimationLayerLoader* loader();

    NewAnimationLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
