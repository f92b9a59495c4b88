/*
 * Gives layouts a BattleTargetMark whose create() has already built its sights, ignoring both
 * arguments.
 */
#include "Classes/Battle/BattleTargetMarkLoader.h"

#include "Classes/NewLoader.h"

BattleTargetMarkLoader* BattleTargetMarkLoader::loader() { return kiv::newLoader<BattleTargetMarkLoader>(); }

BattleTargetMark* BattleTargetMarkLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleTargetMark::create(); }
