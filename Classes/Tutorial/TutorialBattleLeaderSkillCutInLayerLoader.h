#pragma once

#include "Classes/Tutorial/TutorialBattleLeaderSkillCutInLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TutorialBattleLeaderSkillCutInLayer nodes of layouts that name a BattleLeaderSkillCutInLayer.
class TutorialBattleLeaderSkillCutInLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialBattleLeaderSkillCutInLayerLoader* loader();

    TutorialBattleLeaderSkillCutInLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
