/*
 * Supplies TeamScoutProfileLayer nodes to the layout system; createNode ignores its arguments and
 * returns whatever create gives.
 */
#include "Classes/Guild/TeamScoutProfileLayerLoader.h"

#include "Classes/NewLoader.h"

TeamScoutProfileLayerLoader* TeamScoutProfileLayerLoader::loader() { return kiv::newLoader<TeamScoutProfileLayerLoader>(); }

TeamScoutProfileLayer* TeamScoutProfileLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamScoutProfileLayer::create(); }
