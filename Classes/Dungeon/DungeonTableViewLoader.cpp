/*
 * Supplies the adventure lists' table to the layout reader, through the table's own create.
 */
#include "Classes/Dungeon/DungeonTableViewLoader.h"

#include "Classes/NewLoader.h"

DungeonTableViewLoader* DungeonTableViewLoader::loader() { return kiv::newLoader<DungeonTableViewLoader>(); }

DungeonTableView* DungeonTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonTableView::create(); }
