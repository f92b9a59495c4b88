/*
 * Gives the layout reader bare popups; PopupLayer::create() adds texts and delegate later.
 */
#include "Classes/PopupLayerLoader.h"

#include "Classes/NewLoader.h"

PopupLayerLoader* PopupLayerLoader::loader() { return kiv::newLoader<PopupLayerLoader>(); }

PopupLayer* PopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return PopupLayer::create(); }
