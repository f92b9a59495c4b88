/*
 * Updates the target mark of a participant. The message gives a player index while
 * updateTargetMark takes a player order, so the view has to translate, and without one nothing is
 * done.
 */
#include "Classes/Battle/SingleEvent/Targetting.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace kiv::battle::event {

void Targetting::run(BattleController* controller, engine::Dictionary* message) {
    const engine::Number* by = message->getNumber("by");
    const engine::Number* target = message->getNumber("target");
    if (by == nullptr || target == nullptr || controller->getView() == nullptr) return;
    controller->updateTargetMark(target->intValue(), controller->getView()->getPlayerOrderFromPlayerIndex(by->intValue()));
}

}  // namespace kiv::battle::event
