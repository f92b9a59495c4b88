#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Label;
}

// One strip of the leader-skill cut-in (layout "Battle/BattleLeaderSkillCutInCell"): a player's
// name on the background of its panel, its leader unit's face, and the leader skill's name and
// text. Main thread only.
class BattleLeaderSkillCutInCell : public engine::Sprite, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleLeaderSkillCutInCell";
    static constexpr const char* kBackgroundFormat = "Battle/images/leader_skill_cut_in_background_%d.png";
    static constexpr const char* kNoLeaderSkill = "リーダースキル無し";

    static BattleLeaderSkillCutInCell* create();
    BattleLeaderSkillCutInCell();

    void setPlayerName(std::string name);
    // The strip's frame for background n, when there is one.
    void setBackgroundSprite(int n);
    // The face and the leader skill of the unit of that master id.
    void setLeaderKiv(int masterId);
    // The strip and its four members.
    void setOpacity(std::uint8_t opacity) override;

    engine::Sprite* getFaceIcon() const { return faceIcon; }
    engine::Label* getPlayerNameLabel() const { return playerName; }
    engine::Label* getLeaderSkillName() const { return leaderSkillName; }
    engine::Label* getLeaderSkillDescription() const { return leaderSkillDescription; }
    int getBackgroundNumber() const { return backgroundNumber; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members;
    engine::Sprite* faceIcon = nullptr;
    engine::Label* playerName = nullptr;
    engine::Label* leaderSkillName = nullptr;
    engine::Label* leaderSkillDescription = nullptr;
    int backgroundNumber = 0;
};
