#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// "stage_clear": the stage-clear effect above everything, the menu page, its button and the yell panel closed.
class StageClear : public EventHandler {
public:
    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
