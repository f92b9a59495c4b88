#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Units' buffs change ("buff"): the new attack and intelligence buffs and their effect on the
// hand icons.
class Buff : public EventHandler {
public:
    static Buff* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
