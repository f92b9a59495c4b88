/*
 * Plays the blind effect over the enemy that the event names, once updateNamedEnemy has given that
 * node its new state; without a node nothing plays.
 */
#include "Classes/Battle/BattleEvent/EnemyBlind.h"

#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"

namespace BattleEvent {

EnemyBlind* EnemyBlind::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<EnemyBlind>(view, controller, event);
}

void EnemyBlind::update(float) {
    if (BattleEnemyNode* node = EnemyStatusEffect::updateNamedEnemy(*this)) {
        EnemyStatusEffect::play(EnemyStatusEffect::Blind, view, node);
    }
}

}  // namespace BattleEvent
