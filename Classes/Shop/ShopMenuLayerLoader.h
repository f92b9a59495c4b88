#pragma once

#include "Classes/Shop/ShopMenuLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the ShopMenuLayer roots of layouts and applies the node properties to them.
class ShopMenuLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ShopMenuLayerLoader* loader();

    ShopMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
