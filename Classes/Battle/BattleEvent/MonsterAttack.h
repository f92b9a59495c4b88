#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// An enemy attacks ("monster_attack"): its lunge, the damage to each participant hit, their
// shield, gravity and hold-out effects with their sounds, and the screen's shake and flash.
class MonsterAttack : public EventHandler {
public:
    static MonsterAttack* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
