/*
 * Prepares the battle screen for a new stage from the event's data; it needs the view, the
 * controller and the event together, and does nothing if one is null.
 */
#include "Classes/Battle/BattleEvent/StageStart.h"

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

EventHandler* StageStart::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<StageStart>(view, controller, event);
}

void StageStart::update(float) {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    controller->setPlayers(event->getArray("players"));
    // WaveStart later puts this count back to 0 when the march to a wave begins.
    if (BattleBGLayer* background = view->getBackgroundLayer()) background->setLoopCount(1);
    if (BattleStateIndicationLayer* indication = view->getStateIndicationLayer()) indication->hideAllIndication();
}

}  // namespace BattleEvent
