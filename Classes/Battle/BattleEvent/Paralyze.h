#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// An enemy is stunned ("stun"): its new state and the stun effect over it.
class Paralyze : public EventHandler {
public:
    static Paralyze* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
