/*
 * Supplies layouts with leader-skill strips: loader() makes the loader object, and createNode()
 * builds each strip without using its parent or reader.
 */
#include "Classes/Battle/BattleLeaderSkillCutInCellLoader.h"

#include "Classes/NewLoader.h"

BattleLeaderSkillCutInCellLoader* BattleLeaderSkillCutInCellLoader::loader() { return kiv::newLoader<BattleLeaderSkillCutInCellLoader>(); }

BattleLeaderSkillCutInCell* BattleLeaderSkillCutInCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleLeaderSkillCutInCell::create(); }
