#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// A fallen participant is resurrected ("resurrect"): the participants' data refreshed and the
// resurrection animation over the panel of the one raised.
class Resurrect : public EventHandler {
public:
    static Resurrect* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
