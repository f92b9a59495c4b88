/*
 * Applies poison damage to the party, seat by seat. The hit points go into the participant at once
 * and the deck popup is refreshed from it, while the panel shakes and shows the new value a second
 * later, after the damage number has appeared. One sound covers all seats, and the whole "players"
 * array goes to the controller at the end.
 */
#include "Classes/Battle/BattleEvent/PlayerPoisonDamage.h"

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

namespace {

constexpr const char* kDamageFont = "fonts/numseat_003_dark.fnt";
constexpr float kShakeSeconds = 0.2f;
constexpr float kHpDelaySeconds = 1.0f;

}  // namespace

PlayerPoisonDamage* PlayerPoisonDamage::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<PlayerPoisonDamage>(view, controller, event);
}

void PlayerPoisonDamage::update(float) {
    const engine::Array* damages = event != nullptr ? event->getArray("damages") : nullptr;
    engine::Array* participants = event != nullptr ? event->getArray("players") : nullptr;
    if (damages != nullptr && participants != nullptr) {
        // The two arrays run in parallel by server index: entry 2 of "damages" belongs with entry
        // 2 of "players". A seat lacking its damage, its "hp" or its participant is passed over,
        // and the others keep their places.
        for (int index = 0; index < BattleController::kParticipants; ++index) {
            const auto slot = static_cast<std::size_t>(index);
            const engine::Number* damage = damages->getNumber(slot);
            const engine::Dictionary* state = participants->getDictionary(slot);
            BattlePlayer* participant = controller->getPlayer(index);
            if (damage == nullptr || state == nullptr || state->getNumber("hp") == nullptr || participant == nullptr) continue;
            const int hp = state->intValue("hp");
            participant->setHp(hp);
            // Comes after setHp, so that the popup is refreshed with the new hit points.
            refreshDeckPopupFor(participant);
            const int order = clientOrderOf(index);
            if (BattlePlayerSideEffectLayer* effects = getSideEffects()) {
                effects->playPoisonDamage(damage->intValue(), order);
                effects->playDamage(order, damage->intValue(), kDamageFont, 0);
            }
            if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index)) {
                panel->shake(kShakeSeconds);
                panel->updateHpWithDelay(hp, kHpDelaySeconds);
            }
        }
    }
    kiv::playSoundEffect(SoundNames::EN_POISON_HIT, false);
    controller->setPlayers(participants);
}

}  // namespace BattleEvent
