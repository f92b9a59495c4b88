/*
 * Lets the layout reader build the box expansion screen, handing node creation to the screen's own
 * create and ignoring parent and reader.
 */
#include "Classes/Shop/ShopExpandMonsterBoxLayerLoader.h"

#include "Classes/NewLoader.h"

ShopExpandMonsterBoxLayerLoader* ShopExpandMonsterBoxLayerLoader::loader() {
    return kiv::newLoader<ShopExpandMonsterBoxLayerLoader>();
}

ShopExpandMonsterBoxLayer* ShopExpandMonsterBoxLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return ShopExpandMonsterBoxLayer::create();
}
