/*
 * Lets the layout reader build the gacha panel: loader() supplies the factory and createNode()
 * each new panel.
 */
#include "Classes/Gacha/GachaMenuInfoLayerLoader.h"

#include "Classes/NewLoader.h"

GachaMenuInfoLayerLoader* GachaMenuInfoLayerLoader::loader() { return kiv::newLoader<GachaMenuInfoLayerLoader>(); }

GachaMenuInfoLayer* GachaMenuInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaMenuInfoLayer::create(); }
