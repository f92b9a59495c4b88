/*
 * Copies each blinded participant's remaining turns to its panel and starts the blind effect
 * there, then plays one sound for the whole event.
 */
#include "Classes/Battle/BattleEvent/PlayerBlind.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

PlayerBlind* PlayerBlind::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<PlayerBlind>(view, controller, event);
}

void PlayerBlind::update(float) {
    BattlePlayerSideEffectLayer* effects = getSideEffects();
    forEachParticipantEntry("blinds", "remain", [&](int index, const engine::Dictionary& entry, BattleCharacterLayer& panel) {
        panel.setBlind(entry.intValue("remain"));
        // The effects layer is addressed by client order, so the server index is converted first.
        // Without that layer the panels are still updated.
        if (effects != nullptr) effects->playBlindStart(clientOrderOf(index));
    });
    kiv::playSoundEffect(SoundNames::EN_BLIND, false);
}

}  // namespace BattleEvent
