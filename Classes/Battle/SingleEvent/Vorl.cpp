/*
 * Hands a participant's phrase to the view. A missing field or view drops the message, so a phrase
 * is not shown with made-up values in place of absent ones.
 */
#include "Classes/Battle/SingleEvent/Vorl.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace kiv::battle::event {

void Vorl::run(BattleController* controller, engine::Dictionary* message) {
    const engine::Number* by = message->getNumber("by");
    const engine::Number* y = message->getNumber("y");
    const engine::String* phrase = message->getString("vorl");
    if (by == nullptr || y == nullptr || phrase == nullptr || controller->getView() == nullptr) return;
    controller->getView()->showVorl(phrase->getString(), by->intValue(), y->intValue());
}

}  // namespace kiv::battle::event
