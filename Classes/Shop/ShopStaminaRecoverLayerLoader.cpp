/*
 * Supplies the layout system with ShopStaminaRecoverLayer objects built by their own create(),
 * with parent and reader left unused.
 */
#include "Classes/Shop/ShopStaminaRecoverLayerLoader.h"

#include "Classes/NewLoader.h"

ShopStaminaRecoverLayerLoader* ShopStaminaRecoverLayerLoader::loader() {
    return kiv::newLoader<ShopStaminaRecoverLayerLoader>();
}

ShopStaminaRecoverLayer* ShopStaminaRecoverLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return ShopStaminaRecoverLayer::create();
}
