/*
 * Handles the outcome of a continue: a "failed" status ends the game, and any other shows the
 * resurrection in the view.
 */
#include "Classes/Battle/SingleEvent/Resurrecting.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace kiv::battle::event {

void Resurrecting::run(BattleController* controller, engine::Dictionary* message) {
    if (message->stringValue("status") == "failed") {
        controller->gameover();
        return;
    }
    const engine::Number* by = message->getNumber("by");
    if (by != nullptr && controller->getView() != nullptr) controller->getView()->resurrecting(by->intValue());
    const engine::Number* id = message->getNumber("id");
    // "by" and "id" are tested separately, so the local player's currency is updated even without
    // a view.
    if (id != nullptr && id->intValue() == controller->getMyId()) {
        controller->updateVirtualCurrency(message->getDictionary("vc"));
    }
}

}  // namespace kiv::battle::event
