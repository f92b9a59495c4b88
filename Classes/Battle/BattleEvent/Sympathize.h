#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Units sympathise ("sympathize"): the sympathy animation on the panels of each set.
class Sympathize : public EventHandler {
public:
    static Sympathize* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
