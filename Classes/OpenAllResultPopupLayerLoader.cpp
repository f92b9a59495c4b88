/*
 * Supplies the result popup when a layout asks for its node; parent and reader play no part here.
 */
#include "Classes/OpenAllResultPopupLayerLoader.h"

#include "Classes/NewLoader.h"

OpenAllResultPopupLayerLoader* OpenAllResultPopupLayerLoader::loader() { return kiv::newLoader<OpenAllResultPopupLayerLoader>(); }

OpenAllResultPopupLayer* OpenAllResultPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return OpenAllResultPopupLayer::create();
}
