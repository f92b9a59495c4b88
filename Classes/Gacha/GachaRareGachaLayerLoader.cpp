/*
 * Obtains the loader through kiv::newLoader and has GachaRareGachaLayer::create build the node,
 * using neither parent nor reader.
 */
#include "Classes/Gacha/GachaRareGachaLayerLoader.h"

#include "Classes/NewLoader.h"

GachaRareGachaLayerLoader* GachaRareGachaLayerLoader::loader() { return kiv::newLoader<GachaRareGachaLayerLoader>(); }

GachaRareGachaLayer* GachaRareGachaLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaRareGachaLayer::create(); }
