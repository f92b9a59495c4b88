/*
 * Makes a new TeamIdSearchLayer for each createNode call, with the parent and reader left unused.
 */
#include "Classes/Guild/TeamIdSearchLayerLoader.h"

#include "Classes/NewLoader.h"

TeamIdSearchLayerLoader* TeamIdSearchLayerLoader::loader() { return kiv::newLoader<TeamIdSearchLayerLoader>(); }

TeamIdSearchLayer* TeamIdSearchLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamIdSearchLayer::create(); }
