#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// "change": players joined or left. The participants and the enemies of the battle as it now
// stands, a banner and the join animation for each newcomer, and the leader-skill cut-in of the
// players this battle has not seen before.
class Change : public EventHandler {
public:
    static constexpr float kComerCutInDelay = 0.5f;
    static constexpr float kOthersCutInDelay = 1.56f;
    static constexpr int kUnknownLeader = 1;

    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;

    // The join banner of the participant of that server index at that position of the change.
    virtual void playIntrudeEffect(int playerIndex, int position);
    void playUnionEffects(const engine::Array* commerIndexes);

private:
    void updateParticipantsAndEnemies(bool localComer);
    void playLeaderSkillCutIns(bool localComer);
    void updateBeginnerMode();
};

}  // namespace BattleEvent
