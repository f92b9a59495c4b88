/*
 * Lets the layout reader build the looping tile strip, with the scroll view properties handled by
 * the base loader.
 */
#include "Classes/Guild/TeamMembersTableViewLoader.h"

#include "Classes/NewLoader.h"

TeamMembersTableViewLoader* TeamMembersTableViewLoader::loader() { return kiv::newLoader<TeamMembersTableViewLoader>(); }

TeamMembersTableView* TeamMembersTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamMembersTableView::create(); }
