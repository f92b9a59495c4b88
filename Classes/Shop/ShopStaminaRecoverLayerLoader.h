#pragma once

#include "Classes/Shop/ShopStaminaRecoverLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the ShopStaminaRecoverLayer roots of layouts and applies the node properties to them.
class ShopStaminaRecoverLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ShopStaminaRecoverLayerLoader* loader();

    ShopStaminaRecoverLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
