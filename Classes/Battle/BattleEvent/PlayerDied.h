#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// A participant falls ("player_died"): its panel falls; the local player's death goes to the
// controller.
class PlayerDied : public EventHandler {
public:
    static PlayerDied* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
