/*
 * Hands the layout reader a new TeamSearchMemberLayer for each node it asks for, ignoring parent
 * and reader.
 */
#include "Classes/Guild/TeamSearchMemberLayerLoader.h"

#include "Classes/NewLoader.h"

TeamSearchMemberLayerLoader* TeamSearchMemberLayerLoader::loader() { return kiv::newLoader<TeamSearchMemberLayerLoader>(); }

TeamSearchMemberLayer* TeamSearchMemberLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamSearchMemberLayer::create(); }
