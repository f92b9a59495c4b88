#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Poison hurts an enemy ("poison_damage"): its damage number and the poison effect.
class PoisonDamage : public EventHandler {
public:
    static PoisonDamage* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
