#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Participants are poisoned ("player_poisoned"): poison turns on their panels and the start.
class PlayerPoisoned : public EventHandler {
public:
    static PlayerPoisoned* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
