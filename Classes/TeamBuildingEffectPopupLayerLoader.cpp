/*
 * Answers a layout's request with a new TeamBuildingEffectPopupLayer, which fills its own table
 * once it has been loaded.
 */
#include "Classes/TeamBuildingEffectPopupLayerLoader.h"

#include "Classes/NewLoader.h"

TeamBuildingEffectPopupLayerLoader* TeamBuildingEffectPopupLayerLoader::loader() { return kiv::newLoader<TeamBuildingEffectPopupLayerLoader>(); }

TeamBuildingEffectPopupLayer* TeamBuildingEffectPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamBuildingEffectPopupLayer::create(); }
