#pragma once

#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// "wave_clear": the wave's coin, experience and material join the totals the menu page shows.
class WaveClear : public EventHandler {
public:
    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
};

}  // namespace BattleEvent
