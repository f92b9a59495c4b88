#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Poison hurts participants ("player_poison_damage"): their hit points, numbers and shakes.
class PlayerPoisonDamage : public EventHandler {
public:
    static PlayerPoisonDamage* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
