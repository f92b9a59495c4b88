#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Units combine ("combined"): the doers' roulettes turn to the combination skill.
class Combined : public EventHandler {
public:
    static Combined* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
