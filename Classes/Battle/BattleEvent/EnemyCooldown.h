#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// An enemy's attack countdown changes ("enemy_cooldown").
class EnemyCooldown : public EventHandler {
public:
    static EnemyCooldown* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
