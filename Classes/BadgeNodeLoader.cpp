/*
 * Supplies the layout system with new BadgeNode objects, using neither parent nor reader.
 */
#include "Classes/BadgeNodeLoader.h"

#include "Classes/NewLoader.h"

BadgeNodeLoader* BadgeNodeLoader::loader() { return kiv::newLoader<BadgeNodeLoader>(); }

BadgeNode* BadgeNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return BadgeNode::create(); }
