/*
 * Supplies the layout reader with skill badge nodes through a loader that ignores parent and
 * reader.
 */
#include "Classes/Battle/BattleSkillBadgeLoader.h"

#include "Classes/NewLoader.h"

BattleSkillBadgeLoader* BattleSkillBadgeLoader::loader() { return kiv::newLoader<BattleSkillBadgeLoader>(); }

BattleSkillBadge* BattleSkillBadgeLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleSkillBadge::create(); }
