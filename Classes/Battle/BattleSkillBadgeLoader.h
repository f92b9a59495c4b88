#pragma once

#include "Classes/Battle/BattleSkillBadge.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleSkillBadge nodes of layouts.
class BattleSkillBadgeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleSkillBadgeLoader* loader();

    BattleSkillBadge* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
