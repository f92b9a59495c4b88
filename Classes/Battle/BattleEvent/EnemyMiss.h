#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// A blinded enemy dodges ("enemy_miss"): its new state, the blind-hit effect and the miss
// marks on the panels of the participants whose attack it dodged.
class EnemyMiss : public EventHandler {
public:
    static EnemyMiss* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
