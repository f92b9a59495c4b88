#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// A unit guards the party ("reduce"): the guard on every panel with its counting number.
class Reduce : public EventHandler {
public:
    static Reduce* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
    void playEffect(int value, int playerIndex);
};

}  // namespace BattleEvent
