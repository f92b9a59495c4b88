#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Units heal ("heal"): the participants' hit points and their counting heal numbers.
class Heal : public EventHandler {
public:
    static Heal* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
    void playEffect(engine::Dictionary* heal);
};

}  // namespace BattleEvent
