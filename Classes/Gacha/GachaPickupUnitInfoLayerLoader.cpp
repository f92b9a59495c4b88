/*
 * Lets the layout reader build the pickup pages; createNode() gives a layer without units until
 * setKivSeries().
 */
#include "Classes/Gacha/GachaPickupUnitInfoLayerLoader.h"

#include "Classes/NewLoader.h"

GachaPickupUnitInfoLayerLoader* GachaPickupUnitInfoLayerLoader::loader() { return kiv::newLoader<GachaPickupUnitInfoLayerLoader>(); }

GachaPickupUnitInfoLayer* GachaPickupUnitInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaPickupUnitInfoLayer::create(); }
