/*
 * Gives the script a hold on the local player's panel: it can block hiding of the unit info, hear
 * when that info has appeared, and start or stop an open-ended roulette spin.
 */
#include "Classes/Tutorial/TutorialBattlePlayerLayer.h"

#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Tutorial/TutorialBattleRouletteLayer.h"
#include "engine/base/Create.h"

TutorialBattlePlayerLayer* TutorialBattlePlayerLayer::create() { return engine::create<TutorialBattlePlayerLayer>(); }

void TutorialBattlePlayerLayer::hideUnitInfoPopup() {
    if (mayHideInfoPopup) BattlePlayerLayer::hideUnitInfoPopup();
}

void TutorialBattlePlayerLayer::enableUnitInfoPopup(float dt) {
    // The base call goes first, since the check below relies on the popup's state after it.
    BattlePlayerLayer::enableUnitInfoPopup(dt);
    BattleMonsterInfoPopup* popup = getMonsterInfoPopup();
    if (popup == nullptr || !popup->getAppeared() || !infoShownCallback) return;
    // A copy: the callback may clear itself.
    const InfoShownCallback call = infoShownCallback;
    call();
}

void TutorialBattlePlayerLayer::rotateFoever() { roll(getSelectedHand(), -1, 0, -1); }

void TutorialBattlePlayerLayer::stopRotateFoever() {
    // A roulette of another type is left alone.
    if (auto* wheel = dynamic_cast<TutorialBattleRouletteLayer*>(getRoulette())) wheel->stopRolling();
}
