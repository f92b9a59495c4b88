/*
 * Hands out a new StarNode per request, using neither parent nor reader.
 */
#include "Classes/StarNodeLoader.h"

#include "Classes/NewLoader.h"

StarNodeLoader* StarNodeLoader::loader() { return kiv::newLoader<StarNodeLoader>(); }

StarNode* StarNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return StarNode::create(); }
