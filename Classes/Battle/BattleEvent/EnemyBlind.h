#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// An enemy is blinded ("blind"): its new state and the blind effect over it.
class EnemyBlind : public EventHandler {
public:
    static EnemyBlind* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
