#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// An enemy is poisoned ("poison"): its new state and the poison effect over it.
class Poison : public EventHandler {
public:
    static Poison* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
