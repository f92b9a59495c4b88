/*
 * Reads the event's type and doers to wind an action down: a skill or combination has the
 * background's opacity faded to 0 over half a second, then the doers' panels are scaled down and
 * made inactive. An event without doers changes nothing.
 */
#include "Classes/Battle/BattleEvent/ActionEnd.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/LayerColor.h"

namespace BattleEvent {

namespace {

constexpr float kUnshadeSeconds = 0.5f;

}  // namespace

ActionEnd* ActionEnd::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<ActionEnd>(view, controller, event);
}

void ActionEnd::update(float) {
    const engine::Array* doers = event != nullptr ? event->getArray("doers") : nullptr;
    if (doers == nullptr) return;
    const std::string type = event->stringValue("type");
    // ActionStart dims the background for these two types alone, so other types leave it as it is.
    if ((type == "skill" || type == "combination") && view->getBackground() != nullptr) {
        view->getBackground()->runAction(engine::FadeTo::create(kUnshadeSeconds, 0));
    }
    forEachDoer(doers, [](BattleCharacterLayer& panel) {
        panel.runCCBAnimation("scaledown");
        panel.setActive(false);
    });
}

}  // namespace BattleEvent
