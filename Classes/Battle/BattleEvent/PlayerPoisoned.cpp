/*
 * Sets the remaining poison turns on each affected panel and starts the poison effect at the same
 * participant's place, with one sound after all of them.
 */
#include "Classes/Battle/BattleEvent/PlayerPoisoned.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

PlayerPoisoned* PlayerPoisoned::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<PlayerPoisoned>(view, controller, event);
}

void PlayerPoisoned::update(float) {
    BattlePlayerSideEffectLayer* effects = getSideEffects();
    // Panels come matched to their entry; only the effects layer needs the server index turned
    // into a client order, and it may be absent.
    forEachParticipantEntry("poisons", "remain", [&](int index, const engine::Dictionary& entry, BattleCharacterLayer& panel) {
        panel.setPoison(entry.intValue("remain"));
        if (effects != nullptr) effects->playPoisonStart(clientOrderOf(index));
    });
    kiv::playSoundEffect(SoundNames::EN_POISON, false);
}

}  // namespace BattleEvent
