/*
 * Creates each BattleStatusIconHolder through its own create(), with no use made of the parent or
 * the layout reader.
 */
#include "Classes/Battle/BattleStatusIconHolderLoader.h"

#include "Classes/NewLoader.h"

BattleStatusIconHolderLoader* BattleStatusIconHolderLoader::loader() { return kiv::newLoader<BattleStatusIconHolderLoader>(); }

BattleStatusIconHolder* BattleStatusIconHolderLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleStatusIconHolder::create(); }
