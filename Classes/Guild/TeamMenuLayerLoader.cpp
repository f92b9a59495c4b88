/*
 * Lets the layout reader build the guild's menu page, one new page per createNode call.
 */
#include "Classes/Guild/TeamMenuLayerLoader.h"

#include "Classes/NewLoader.h"

TeamMenuLayerLoader* TeamMenuLayerLoader::loader() { return kiv::newLoader<TeamMenuLayerLoader>(); }

TeamMenuLayer* TeamMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamMenuLayer::create(); }
