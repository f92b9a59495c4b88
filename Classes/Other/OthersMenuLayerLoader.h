#pragma once

#include "Classes/Other/OthersMenuLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the OthersMenuLayer roots of layouts and applies the node properties to them.
class OthersMenuLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static OthersMenuLayerLoader* loader();

    OthersMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
