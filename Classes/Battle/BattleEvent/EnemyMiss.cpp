/*
 * Updates the named enemy, plays the blind hit over it and then marks the participants listed
 * under "index". The node comes first: without one neither the effect nor the marks appear.
 */
#include "Classes/Battle/BattleEvent/EnemyMiss.h"

#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

EnemyMiss* EnemyMiss::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<EnemyMiss>(view, controller, event);
}

void EnemyMiss::update(float) {
    BattleEnemyNode* node = EnemyStatusEffect::updateNamedEnemy(*this);
    // A node also proves that event is not null, since updateNamedEnemy returns null without one;
    // the read of "index" below relies on that.
    if (node == nullptr) return;
    EnemyStatusEffect::play(EnemyStatusEffect::BlindHit, view, node);
    const engine::Array* dodged = event->getArray("index");
    BattlePlayerSideEffectLayer* effects = getSideEffects();
    if (dodged == nullptr || effects == nullptr) return;
    for (std::size_t i = 0; i < dodged->count(); ++i) {
        const engine::Number* playerIndex = dodged->getNumber(i);
        if (playerIndex == nullptr) continue;
        // The marks go on the panels of those participants, by their client order.
        const int order = clientOrderOf(playerIndex->intValue());
        // An order of -1 means that the participant has no panel to mark.
        if (order >= 0) effects->playEnemyMissByBlind(order);
    }
}

}  // namespace BattleEvent
