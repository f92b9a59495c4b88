#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// A unit's action starts ("action_start"): a skill's or combination's cut-in and dim, and the
// doers' panels raised.
class ActionStart : public EventHandler {
public:
    static ActionStart* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
    // The screen dims to a quarter black over 1 s.
    void shading();
    bool skillAction(engine::Array* doers);
    bool combinationSkillAction(engine::Array* doers);
};

}  // namespace BattleEvent
