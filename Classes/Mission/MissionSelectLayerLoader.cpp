/*
 * Gives the layout reader a factory for mission select layers; createNode uses neither the parent
 * nor the reader.
 */
#include "Classes/Mission/MissionSelectLayerLoader.h"

#include "Classes/NewLoader.h"

MissionSelectLayerLoader* MissionSelectLayerLoader::loader() { return kiv::newLoader<MissionSelectLayerLoader>(); }

MissionSelectLayer* MissionSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MissionSelectLayer::create(); }
