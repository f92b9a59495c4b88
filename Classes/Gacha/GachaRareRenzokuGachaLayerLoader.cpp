/*
 * Obtains the loader through kiv::newLoader and has GachaRareRenzokuGachaLayer::create build the
 * eleven-draw's node, using neither parent nor reader.
 */
#include "Classes/Gacha/GachaRareRenzokuGachaLayerLoader.h"

#include "Classes/NewLoader.h"

GachaRareRenzokuGachaLayerLoader* GachaRareRenzokuGachaLayerLoader::loader() { return kiv::newLoader<GachaRareRenzokuGachaLayerLoader>(); }

GachaRareRenzokuGachaLayer* GachaRareRenzokuGachaLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaRareRenzokuGachaLayer::create(); }
