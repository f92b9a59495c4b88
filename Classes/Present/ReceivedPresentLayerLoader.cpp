/*
 * Supplies layouts with fresh layers through ReceivedPresentLayer::create(), using neither the
 * parent nor the reader.
 */
#include "Classes/Present/ReceivedPresentLayerLoader.h"

#include "Classes/NewLoader.h"

ReceivedPresentLayerLoader* ReceivedPresentLayerLoader::loader() { return kiv::newLoader<ReceivedPresentLayerLoader>(); }

ReceivedPresentLayer* ReceivedPresentLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ReceivedPresentLayer::create(); }
