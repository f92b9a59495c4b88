/*
 * Supplies an empty RaidBattleCell for the layout reader to fill; its battle is set afterwards.
 */
#include "Classes/Raid/RaidBattleCellLoader.h"

#include "Classes/NewLoader.h"

RaidBattleCellLoader* RaidBattleCellLoader::loader() { return kiv::newLoader<RaidBattleCellLoader>(); }

RaidBattleCell* RaidBattleCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return RaidBattleCell::create(); }
