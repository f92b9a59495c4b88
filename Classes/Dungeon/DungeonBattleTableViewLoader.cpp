/*
 * Supplies the layout reader with the joinable battles' tables; createNode ignores both arguments
 * and returns a new table.
 */
#include "Classes/Dungeon/DungeonBattleTableViewLoader.h"

#include "Classes/NewLoader.h"

DungeonBattleTableViewLoader* DungeonBattleTableViewLoader::loader() {
    return kiv::newLoader<DungeonBattleTableViewLoader>();
}

DungeonBattleTableView* DungeonBattleTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonBattleTableView::create();
}
