/*
 * Hands the event's enemy state to its node through updateNamedEnemy and ignores the returned
 * node, as no effect follows.
 */
#include "Classes/Battle/BattleEvent/EnemyCooldown.h"

#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"

namespace BattleEvent {

EnemyCooldown* EnemyCooldown::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<EnemyCooldown>(view, controller, event);
}

void EnemyCooldown::update(float) { EnemyStatusEffect::updateNamedEnemy(*this); }

}  // namespace BattleEvent
