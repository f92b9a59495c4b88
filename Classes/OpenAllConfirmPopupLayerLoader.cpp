/*
 * Builds the confirm popup as a layout node; the parent and reader passed in are not used.
 */
#include "Classes/OpenAllConfirmPopupLayerLoader.h"

#include "Classes/NewLoader.h"

OpenAllConfirmPopupLayerLoader* OpenAllConfirmPopupLayerLoader::loader() { return kiv::newLoader<OpenAllConfirmPopupLayerLoader>(); }

OpenAllConfirmPopupLayer* OpenAllConfirmPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return OpenAllConfirmPopupLayer::create();
}
