/*
 * Gives one guard value to all four seats: update plays the sound once, then playEffect sets each
 * panel and shows its number.
 */
#include "Classes/Battle/BattleEvent/Reduce.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

Reduce* Reduce::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Reduce>(view, controller, event);
}

void Reduce::playEffect(int value, int playerIndex) {
    BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(playerIndex);
    // A seat without a panel gets no number either, so the loop in update need not know which
    // seats are filled.
    if (panel == nullptr) return;
    panel->setGuard(value);
    if (BattlePlayerSideEffectLayer* effects = getSideEffects()) effects->playGuard(value, numberPlaceOf(playerIndex));
}

void Reduce::update(float) {
    // An event without "value" ends here, before the sound.
    if (event == nullptr || event->getNumber("value") == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_DIFEND, false);
    for (int index = 0; index < BattleController::kParticipants; ++index) playEffect(event->intValue("value"), index);
}

}  // namespace BattleEvent
