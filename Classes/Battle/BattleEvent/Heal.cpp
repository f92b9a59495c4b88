/*
 * Applies each heal of the event to the participant and its panel, then shows the healed amount.
 * update checks the elements and playEffect does the work for one of them. The hit points come
 * from the event as a final value; the amount healed is only shown, never added.
 */
#include "Classes/Battle/BattleEvent/Heal.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

Heal* Heal::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Heal>(view, controller, event);
}

// Expects "target", "hp" and "heal" to be numbers, which update checks beforehand, and a view and
// controller that are not null.
void Heal::playEffect(engine::Dictionary* heal) {
    const int target = heal->intValue("target");
    BattlePlayer* participant = controller->getPlayer(target);
    BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(target);
    if (participant == nullptr || panel == nullptr) return;
    const int hp = heal->intValue("hp");
    // The participant changes before the popup refresh, which would otherwise show the old hit
    // points.
    participant->setHp(hp);
    refreshDeckPopupFor(participant);
    panel->setHp(hp);
    if (BattlePlayerSideEffectLayer* effects = getSideEffects()) effects->playHeal(heal->intValue("heal"), numberPlaceOf(target));
}

void Heal::update(float) {
    // Played once per event, however many heals follow and even when there are none.
    kiv::playSoundEffect(SoundNames::SE_RECOVER, false);
    const engine::Array* heals = event != nullptr ? event->getArray("heals") : nullptr;
    for (std::size_t i = 0; heals != nullptr && i < heals->count(); ++i) {
        engine::Dictionary* heal = heals->getDictionary(i);
        if (heal == nullptr || heal->getNumber("target") == nullptr || heal->getNumber("hp") == nullptr ||
            heal->getNumber("heal") == nullptr) {
            continue;
        }
        playEffect(heal);
    }
}

}  // namespace BattleEvent
