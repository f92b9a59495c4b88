/*
 * The shared helper updates the named enemy first, and the poison effect is played over the node
 * it returns, or not at all if null.
 */
#include "Classes/Battle/BattleEvent/Poison.h"

#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"

namespace BattleEvent {

Poison* Poison::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Poison>(view, controller, event);
}

void Poison::update(float) {
    if (BattleEnemyNode* node = EnemyStatusEffect::updateNamedEnemy(*this)) {
        EnemyStatusEffect::play(EnemyStatusEffect::Poison, view, node);
    }
}

}  // namespace BattleEvent
