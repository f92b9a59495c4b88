#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Participants are blinded ("player_blind"): blind turns on their panels and the blind start.
class PlayerBlind : public EventHandler {
public:
    static PlayerBlind* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
