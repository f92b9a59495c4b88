/*
 * Applies the event's buff table to the units and then shows it. The table is indexed by
 * participant and then by deck slot; each usable entry updates the unit's buff, and the type that
 * update returns is passed to the participant's panel. Missing participants, units or values are
 * skipped one by one, so the rest still apply.
 */
#include "Classes/Battle/BattleEvent/Buff.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

Buff* Buff::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Buff>(view, controller, event);
}

void Buff::update(float) {
    const engine::Array* buffs = event != nullptr ? event->getArray("buffs") : nullptr;
    for (int index = 0; buffs != nullptr && index < BattleController::kParticipants; ++index) {
        const engine::Array* slots = buffs->getArray(static_cast<std::size_t>(index));
        BattlePlayer* participant = controller->getPlayer(index);
        BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index);
        if (slots == nullptr || participant == nullptr) continue;
        const std::vector<BattleKiv*> deck = participant->getDeck();
        // Stops at the shorter of the two lists: 6 entries for a deck of 5 update 5 units.
        for (std::size_t slot = 0; slot < slots->count() && slot < deck.size(); ++slot) {
            const engine::Dictionary* buff = slots->getDictionary(slot);
            // Both values are needed, so an entry with "atk" alone leaves the unit's buff as it
            // was.
            if (buff == nullptr || deck[slot] == nullptr || buff->getNumber("atk") == nullptr ||
                buff->getNumber("int") == nullptr) {
                continue;
            }
            const BattleKivBuff::BuffType type = deck[slot]->getBuff().updateBuff(buff->intValue("atk"), buff->intValue("int"));
            // The unit's buff is updated even where the participant has no panel to show it.
            if (panel != nullptr) panel->buffEffectForSelectedHand(type, deck[slot]);
        }
    }
    // Played once for the event, not per unit.
    kiv::playSoundEffect(SoundNames::PC_ATTACK_UP, false);
}

}  // namespace BattleEvent
