#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Rolls miss ("miss"): the miss animation on the doers' panels.
class Miss : public EventHandler {
public:
    static Miss* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
