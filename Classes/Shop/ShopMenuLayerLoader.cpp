/*
 * Supplies the layout system with ShopMenuLayer objects built by their own create(), ignoring
 * parent and reader.
 */
#include "Classes/Shop/ShopMenuLayerLoader.h"

#include "Classes/NewLoader.h"

ShopMenuLayerLoader* ShopMenuLayerLoader::loader() { return kiv::newLoader<ShopMenuLayerLoader>(); }

ShopMenuLayer* ShopMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ShopMenuLayer::create(); }
