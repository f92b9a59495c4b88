/*
 * Supplies TeamSearchLayer nodes to the layout system; the parent and reader arguments are not
 * used.
 */
#include "Classes/Guild/TeamSearchLayerLoader.h"

#include "Classes/NewLoader.h"

TeamSearchLayerLoader* TeamSearchLayerLoader::loader() { return kiv::newLoader<TeamSearchLayerLoader>(); }

TeamSearchLayer* TeamSearchLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamSearchLayer::create(); }
