/*
 * Supplies layouts with cut-in layers: loader() makes the loader object, and createNode() builds
 * each layer without using its parent or reader.
 */
#include "Classes/Battle/BattleLeaderSkillCutInLayerLoader.h"

#include "Classes/NewLoader.h"

BattleLeaderSkillCutInLayerLoader* BattleLeaderSkillCutInLayerLoader::loader() { return kiv::newLoader<BattleLeaderSkillCutInLayerLoader>(); }

BattleLeaderSkillCutInLayer* BattleLeaderSkillCutInLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleLeaderSkillCutInLayer::create(); }
