/*
 * Creates the guild join screen for layouts that name its class; the node and reader arguments are
 * ignored.
 */
#include "Classes/Tutorial/TutorialGuildJoinLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialGuildJoinLayerLoader* TutorialGuildJoinLayerLoader::loader() { return kiv::newLoader<TutorialGuildJoinLayerLoader>(); }

TutorialGuildJoinLayer* TutorialGuildJoinLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialGuildJoinLayer::create(); }
