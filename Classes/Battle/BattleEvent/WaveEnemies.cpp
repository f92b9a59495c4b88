/*
 * Passes enemy changes from the turn and wave handlers on to the enemies layer. The functions hold
 * no state and find the layer through the view at each call, so without a view or a layer the
 * screen part is silently skipped.
 */
#include "Classes/Battle/BattleEvent/WaveEnemies.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"

namespace BattleEvent::WaveEnemies {
namespace {

BattleEnemiesLayer* enemiesLayerOf(BattleLayer* view) { return view != nullptr ? view->getEnemiesLayer() : nullptr; }

}  // namespace

void setEverywhere(BattleLayer* view, BattleController* controller, const engine::Array* enemies) {
    // The controller gets the array even if it is null; setOnScreen() stops a null one before the
    // layer.
    if (controller != nullptr) controller->setEnemies(enemies);
    setOnScreen(view, enemies);
}

void setOnScreen(BattleLayer* view, const engine::Array* enemies) {
    if (BattleEnemiesLayer* layer = enemiesLayerOf(view); layer != nullptr && enemies != nullptr) layer->setEnemies(enemies);
}

void ariseAfter(BattleLayer* view, int seconds) {
    if (BattleEnemiesLayer* layer = enemiesLayerOf(view)) layer->playEnemyAriseAnimationAfter(seconds);
}

void hideAll(BattleLayer* view) {
    BattleEnemiesLayer* layer = enemiesLayerOf(view);
    if (layer == nullptr) return;
    for (BattleEnemyNode* node : layer->getEnemyNodes()) {
        // The nodes are hidden, not removed, so they still belong to the layer.
        if (node != nullptr) node->setVisible(false);
    }
}

void setTargetEnabled(BattleLayer* view, bool enabled) {
    if (BattleEnemiesLayer* layer = enemiesLayerOf(view)) layer->setTargetEnabled(enabled);
}

}  // namespace BattleEvent::WaveEnemies
