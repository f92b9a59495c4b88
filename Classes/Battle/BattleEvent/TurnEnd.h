#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// "turn_end": the roulettes close, the deal row comes back, the fellows show their decks, the guard and the yell points of the turn are reset.
class TurnEnd : public EventHandler {
public:
    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
