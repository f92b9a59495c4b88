/*
 * Starts the scripted battle as soon as the screen is entered and passes the player's choice of a
 * hand on to the script. Entering sets up music, background and stage display, then sends the
 * entry through the controller; from there on, selectHand is the way back to the delegate.
 */
#include "Classes/Tutorial/TutorialBattleLayer.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "Classes/Tutorial/TutorialBattleLayerDelegate.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"

TutorialBattleLayer* TutorialBattleLayer::create() { return engine::create<TutorialBattleLayer>(); }

// No deck popup on a participant's touch and no deck from the signed-in player's units: the
// script deals everything.
void TutorialBattleLayer::onEnter() {
    // Calls the engine's layer directly, so BattleLayer's own onEnter does not run.
    engine::Layer::onEnter();
    kiv::playBGM(SoundNames::BGM_BATTLE_NORMAL, true);
    if (BattleMenuLayer* menu = getMenuLayer()) menu->setEnabled(false);
    startBackgroundWalk();
    if (BattleStateIndicationLayer* indication = getStateIndicationLayer()) {
        if (getController() != nullptr) indication->showStageInfo(getController()->getStage());
        indication->setLoadingAnimation(BattleStateIndicationLayer::None);
    }
    // Comes last, so the screen is already set up when the controller begins to act on it.
    if (getController() != nullptr) getController()->sendEntry();
}

void TutorialBattleLayer::selectHand(int handSlot, bool useSkill) {
    BattleLayer::selectHand(handSlot, useSkill);
    BattlePlayerLayer* local = getLocalPanel();
    // Once a hand is chosen the skip button is disabled, and only then is the delegate told.
    if (local != nullptr && local->getSkipButton() != nullptr) local->getSkipButton()->setEnabled(false);
    if (delegate != nullptr) delegate->tutorialBattleLayerSelectedHand();
}
