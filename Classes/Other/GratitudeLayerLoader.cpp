/*
 * Supplies layouts with GratitudeLayer nodes through GratitudeLayer::create, ignoring the parent
 * and reader passed in.
 */
#include "Classes/Other/GratitudeLayerLoader.h"

#include "Classes/NewLoader.h"

GratitudeLayerLoader* GratitudeLayerLoader::loader() { return kiv::newLoader<GratitudeLayerLoader>(); }

GratitudeLayer* GratitudeLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return GratitudeLayer::create(); }
