/*
 * Makes the loader through the shared newLoader helper; nodes are created without using parent or
 * reader.
 */
#include "Classes/GuideArrowNodeLoader.h"

#include "Classes/NewLoader.h"

GuideArrowNodeLoader* GuideArrowNodeLoader::loader() { return kiv::newLoader<GuideArrowNodeLoader>(); }

GuideArrowNode* GuideArrowNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return GuideArrowNode::create(); }
