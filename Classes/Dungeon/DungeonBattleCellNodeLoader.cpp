/*
 * Hands the layout reader rows built by their own create(), each still empty until setBattle fills
 * it.
 */
#include "Classes/Dungeon/DungeonBattleCellNodeLoader.h"

#include "Classes/NewLoader.h"

DungeonBattleCellNodeLoader* DungeonBattleCellNodeLoader::loader() { return kiv::newLoader<DungeonBattleCellNodeLoader>(); }

DungeonBattleCellNode* DungeonBattleCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonBattleCellNode::create();
}
