#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// "turn_start": the turn counted, the enemies and participants of the turn, the yell button, the guard and clean panels.
class TurnStart : public EventHandler {
public:
    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
