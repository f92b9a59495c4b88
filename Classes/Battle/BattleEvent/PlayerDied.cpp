/*
 * Drops the fallen participant's panel and, if that participant is the local player, tells the
 * controller.
 */
#include "Classes/Battle/BattleEvent/PlayerDied.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

PlayerDied* PlayerDied::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<PlayerDied>(view, controller, event);
}

void PlayerDied::update(float) {
    if (event == nullptr || event->getNumber("died") == nullptr) return;
    const int index = event->intValue("died");
    if (index < 0 || index >= BattleController::kParticipants) return;
    if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index)) {
        // The panel is cleaned before its fall begins, so the cleaning cannot touch what dying
        // sets up.
        panel->clean();
        panel->dying();
    }
    const BattlePlayer* fallen = controller->getPlayer(index);
    // The local player is recognised by user id, since the index is only a seat in the party.
    if (fallen != nullptr && fallen->getUserId() == controller->getMyId()) controller->onDying();
}

}  // namespace BattleEvent
