#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// A unit's action ends ("action_end"): the dim undone after a skill or combination, the doers'
// panels lowered.
class ActionEnd : public EventHandler {
public:
    static ActionEnd* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
