#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// A stunned enemy loses its turn ("paralyzed"): its new state and the stun effect.
class Paralyzed : public EventHandler {
public:
    static Paralyzed* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
