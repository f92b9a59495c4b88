/*
 * Plays one recovery sound for the whole event, then has each doer's panel roll to the combination
 * skill. An event without doers is silent and changes nothing.
 */
#include "Classes/Battle/BattleEvent/Combined.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

Combined* Combined::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Combined>(view, controller, event);
}

void Combined::update(float) {
    const engine::Array* doers = event != nullptr ? event->getArray("doers") : nullptr;
    if (doers == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_RECOVER, false);
    forEachDoer(doers, [](BattleCharacterLayer& panel) { panel.rollToCombinationSkill(); });
}

}  // namespace BattleEvent
