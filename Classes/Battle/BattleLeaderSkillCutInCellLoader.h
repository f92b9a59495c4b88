#pragma once

#include "Classes/Battle/BattleLeaderSkillCutInCell.h"
#include "engine/layout/SpriteLoader.h"

// Makes the BattleLeaderSkillCutInCell nodes of layouts.
class BattleLeaderSkillCutInCellLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleLeaderSkillCutInCellLoader* loader();

    BattleLeaderSkillCutInCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
