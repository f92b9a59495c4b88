/*
 * Lets the layout reader build the gacha menu, with a new screen from each createNode().
 */
#include "Classes/Gacha/GachaMenuLayerLoader.h"

#include "Classes/NewLoader.h"

GachaMenuLayerLoader* GachaMenuLayerLoader::loader() { return kiv::newLoader<GachaMenuLayerLoader>(); }

GachaMenuLayer* GachaMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaMenuLayer::create(); }
