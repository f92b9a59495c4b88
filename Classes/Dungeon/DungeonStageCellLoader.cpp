/*
 * Lets layout loading build stage rows through DungeonStageCell::create(), with the parent and
 * reader arguments unused.
 */
#include "Classes/Dungeon/DungeonStageCellLoader.h"

#include "Classes/NewLoader.h"

DungeonStageCellLoader* DungeonStageCellLoader::loader() { return kiv::newLoader<DungeonStageCellLoader>(); }

DungeonStageCell* DungeonStageCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonStageCell::create(); }
