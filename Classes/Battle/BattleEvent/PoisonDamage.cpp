/*
 * Pops the poison damage number over one enemy and plays the poison effect on it; an event without
 * a target or damage does nothing.
 */
#include "Classes/Battle/BattleEvent/PoisonDamage.h"

#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/EffectType.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

PoisonDamage* PoisonDamage::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<PoisonDamage>(view, controller, event);
}

void PoisonDamage::update(float) {
    if (event == nullptr || event->getNumber("target") == nullptr || event->getNumber("damage") == nullptr) return;
    const int target = event->intValue("target");
    if (target < 0 || target >= getEnemyNodeSize()) return;
    BattleEnemyNode* node = getEnemyNode(target);
    // If the event carries no "hp", the enemy's current hit points are passed on: an enemy at 300
    // keeps 300 beside the damage number.
    const int hp = event->getNumber("hp") != nullptr ? event->intValue("hp") : node->getHp();
    node->popDamageLabel(event->intValue("damage"), hp, kiv::battle::EffectPoisonDamage, view->getEnemyDamageLayer(), 0);
    EnemyStatusEffect::play(EnemyStatusEffect::Poison, view, node);
}

}  // namespace BattleEvent
