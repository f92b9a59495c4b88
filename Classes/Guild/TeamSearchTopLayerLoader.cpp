/*
 * Hands the layout reader a new TeamSearchTopLayer for each node, ignoring parent and reader.
 */
#include "Classes/Guild/TeamSearchTopLayerLoader.h"

#include "Classes/NewLoader.h"

TeamSearchTopLayerLoader* TeamSearchTopLayerLoader::loader() { return kiv::newLoader<TeamSearchTopLayerLoader>(); }

TeamSearchTopLayer* TeamSearchTopLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamSearchTopLayer::create(); }
