/*
 * Takes the same steps as Paralyze: the shared helper updates the named enemy, and a null result
 * from it means that no stun effect plays.
 */
#include "Classes/Battle/BattleEvent/Paralyzed.h"

#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"

namespace BattleEvent {

Paralyzed* Paralyzed::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Paralyzed>(view, controller, event);
}

void Paralyzed::update(float) {
    if (BattleEnemyNode* node = EnemyStatusEffect::updateNamedEnemy(*this)) {
        EnemyStatusEffect::play(EnemyStatusEffect::Stun, view, node);
    }
}

}  // namespace BattleEvent
