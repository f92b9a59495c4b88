/*
 * Supplies the tutorial's own cut-in layer to the layout reader, which makes the separately played
 * strips available to the script.
 */
#include "Classes/Tutorial/TutorialBattleLeaderSkillCutInLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialBattleLeaderSkillCutInLayerLoader* TutorialBattleLeaderSkillCutInLayerLoader::loader() { return kiv::newLoader<TutorialBattleLeaderSkillCutInLayerLoader>(); }

TutorialBattleLeaderSkillCutInLayer* TutorialBattleLeaderSkillCutInLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialBattleLeaderSkillCutInLayer::create(); }
