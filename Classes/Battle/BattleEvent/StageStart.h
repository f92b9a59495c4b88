#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// "stage_start": the participants, a walk of two cycles to the first wave, the state indications hidden.
class StageStart : public EventHandler {
public:
    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
