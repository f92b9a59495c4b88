/*
 * Loader glue: a layout's account take-over layers come from AccountTransferLayer::create, with
 * parent and reader ignored.
 */
#include "Classes/Tutorial/AccountTransferLayerLoader.h"

#include "Classes/NewLoader.h"

AccountTransferLayerLoader* AccountTransferLayerLoader::loader() { return kiv::newLoader<AccountTransferLayerLoader>(); }

AccountTransferLayer* AccountTransferLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return AccountTransferLayer::create();
}
