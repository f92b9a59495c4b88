#pragma once

#include "Classes/Shop/ShopExpandMonsterBoxLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the ShopExpandMonsterBoxLayer roots of layouts and applies the node properties to them.
class ShopExpandMonsterBoxLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ShopExpandMonsterBoxLayerLoader* loader();

    ShopExpandMonsterBoxLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
