/*
 * Passes a participant's hand choice on to the battle view. The message is dropped outside the
 * hand selection phase or when there is no view.
 */
#include "Classes/Battle/SingleEvent/Choose.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace kiv::battle::event {

void Choose::run(BattleController* controller, engine::Dictionary* message) {
    if (controller->getPhase() != BattleController::HandSelection || controller->getView() == nullptr) return;
    const engine::Number* by = message->getNumber("by");
    const engine::Number* slot = message->getNumber("kiv");
    const engine::Bool* useSkill = message->getBool("use_skill");
    // A missing "use_skill" is not taken as false; it drops the whole message.
    if (by == nullptr || slot == nullptr || useSkill == nullptr) return;
    controller->getView()->kivSelect(by->intValue(), slot->intValue(), useSkill->getValue());
}

}  // namespace kiv::battle::event
