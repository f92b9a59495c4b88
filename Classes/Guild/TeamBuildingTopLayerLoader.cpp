/*
 * Builds building screen roots with create(), ignoring parent and reader; the guild stays null
 * until setTeam is called.
 */
#include "Classes/Guild/TeamBuildingTopLayerLoader.h"

#include "Classes/NewLoader.h"

TeamBuildingTopLayerLoader* TeamBuildingTopLayerLoader::loader() { return kiv::newLoader<TeamBuildingTopLayerLoader>(); }

TeamBuildingTopLayer* TeamBuildingTopLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return TeamBuildingTopLayer::create();
}
