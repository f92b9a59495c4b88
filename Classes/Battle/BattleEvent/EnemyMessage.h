#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// An enemy speaks ("message"): the screen's speech bubble, flashed unless told not to be.
class EnemyMessage : public EventHandler {
public:
    static EnemyMessage* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
