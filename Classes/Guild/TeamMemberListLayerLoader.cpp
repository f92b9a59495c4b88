/*
 * Lets the layout reader build the member management screen: the reader gets a loader, and
 * createNode gives it the screen.
 */
#include "Classes/Guild/TeamMemberListLayerLoader.h"

#include "Classes/NewLoader.h"

TeamMemberListLayerLoader* TeamMemberListLayerLoader::loader() { return kiv::newLoader<TeamMemberListLayerLoader>(); }

TeamMemberListLayer* TeamMemberListLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamMemberListLayer::create(); }
