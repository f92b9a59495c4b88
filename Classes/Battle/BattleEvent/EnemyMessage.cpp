/*
 * Passes the event's text to the screen under the enemy number "by"; without that number or the
 * text nothing is shown, and a missing "flash" counts as true.
 */
#include "Classes/Battle/BattleEvent/EnemyMessage.h"

#include "Classes/Battle/BattleLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace BattleEvent {

EnemyMessage* EnemyMessage::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<EnemyMessage>(view, controller, event);
}

void EnemyMessage::update(float) {
    if (event == nullptr || event->getNumber("by") == nullptr || event->getString("text") == nullptr) return;
    view->popActionMessage(event->intValue("by"), event->stringValue("text"), event->boolValue("flash", true));
}

}  // namespace BattleEvent
