#pragma once

#include <vector>

#include "Classes/Battle/BattleEvent/Change.h"
#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"

namespace BattleEvent {

// The member change of the tutorial battle, driven by the script rather than run as an action:
// scripted fellows join with banners that stay until the leader-skill cut-in, which the script
// plays in and out. Main thread only.
class TutorialChange : public Change {
public:
    static TutorialChange* create(BattleLayer* view, BattleController* controller, engine::Dictionary* record);

    void playIntrudeEffect(int playerIndex, int order) override;
    void startTeammateJoin();
    void finishTeammateJoin();
    void getLeaderSkillCutInPlayers(std::vector<BattleLeaderSkillCutInLayer::PlayerForLeaderSkillCutIn>& list) const;
    void startLeaderSkillActivate();
    void finishLeaderSkillActivate();
};

}  // namespace BattleEvent
