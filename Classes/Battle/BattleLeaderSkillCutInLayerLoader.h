#pragma once

#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleLeaderSkillCutInLayer nodes of layouts.
class BattleLeaderSkillCutInLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleLeaderSkillCutInLayerLoader* loader();

    BattleLeaderSkillCutInLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
