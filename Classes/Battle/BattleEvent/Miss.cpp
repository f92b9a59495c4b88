/*
 * Makes the doers' panels the active ones, plays their miss and switches them off again after a
 * fixed time. The first loop clears all panels, so that a participant left active by earlier play
 * does not stay lit beside the doers. An event without doers changes nothing.
 */
#include "Classes/Battle/BattleEvent/Miss.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

namespace {

constexpr float kMissSeconds = 0.8f;

}  // namespace

Miss* Miss::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Miss>(view, controller, event);
}

void Miss::update(float) {
    const engine::Array* doers = event != nullptr ? event->getArray("doers") : nullptr;
    if (doers == nullptr) return;
    for (int index = 0; index < BattleController::kParticipants; ++index) {
        if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index)) panel->setActive(false);
    }
    forEachDoer(doers, [](BattleCharacterLayer& panel) {
        panel.setActive(true);
        BattleCharacterLayer* missed = &panel;
        // update returns at once and the panel runs the rest itself: the miss, a wait of 0.8
        // seconds, then inactive. The callbacks hold a plain pointer to the panel that runs them.
        panel.runAction(engine::Sequence::create(engine::CallFunc::create([missed] { missed->miss(); }),
                                                 engine::DelayTime::create(kMissSeconds),
                                                 engine::CallFunc::create([missed] { missed->setActive(false); })));
    });
}

}  // namespace BattleEvent
