/*
 * The named enemy is updated through the helper shared by the enemy status events, and the stun
 * effect plays only if that returns a node.
 */
#include "Classes/Battle/BattleEvent/Paralyze.h"

#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"

namespace BattleEvent {

Paralyze* Paralyze::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Paralyze>(view, controller, event);
}

void Paralyze::update(float) {
    if (BattleEnemyNode* node = EnemyStatusEffect::updateNamedEnemy(*this)) {
        EnemyStatusEffect::play(EnemyStatusEffect::Stun, view, node);
    }
}

}  // namespace BattleEvent
