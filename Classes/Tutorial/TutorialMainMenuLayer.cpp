/*
 * Blocks three menu destinations with empty overrides and ties the gacha entry to one tutorial
 * step.
 */
#include "Classes/Tutorial/TutorialMainMenuLayer.h"

#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"

TutorialMainMenuLayer* TutorialMainMenuLayer::create() { return engine::create<TutorialMainMenuLayer>(); }

void TutorialMainMenuLayer::transitionToHome() {}

void TutorialMainMenuLayer::transitionToMonster() {}

void TutorialMainMenuLayer::transitionToOthersMenu() {}

void TutorialMainMenuLayer::transitionToGacha() {
    TutorialManager* manager = TutorialManager::sharedManager();
    // The manager has no scene for "T300_0030", so only the step id changes.
    if (manager->getTutorialId() == kGachaStep) manager->replaceSceneToTutorial(kAfterGachaStep);
}
