/*
 * Passes the event straight to the battle view's timer animation, reading none of its data.
 */
#include "Classes/Battle/BattleEvent/Countdown.h"

#include "Classes/Battle/BattleLayer.h"

namespace BattleEvent {

EventHandler* Countdown::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Countdown>(view, controller, event);
}

void Countdown::update(float) {
    if (view != nullptr) view->startTimerAnimation();
}

}  // namespace BattleEvent
