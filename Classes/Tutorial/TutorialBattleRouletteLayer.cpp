/*
 * Halts a spinning roulette by stopping the actions of two separate nodes, the layer and, if
 * present, its reel.
 */
#include "Classes/Tutorial/TutorialBattleRouletteLayer.h"

#include "Classes/Battle/BattleRouletteContainer.h"
#include "engine/base/Create.h"

TutorialBattleRouletteLayer* TutorialBattleRouletteLayer::create() { return engine::create<TutorialBattleRouletteLayer>(); }

void TutorialBattleRouletteLayer::stopRolling() {
    stopAllActions();
    if (BattleRouletteContainer* reel = getContainer()) reel->stopAllActions();
}
