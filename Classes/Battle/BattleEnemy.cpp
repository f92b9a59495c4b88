/*
 * Turns one enemy state from the server into a plain value, then completes it with the element and
 * size looked up by the id just read.
 */
#include "Classes/Battle/BattleEnemy.h"

#include "Classes/Battle/BattleEnemyGuard.h"
#include "Classes/KivMasterDataManager.h"
#include "engine/base/Dictionary.h"

namespace kiv::battle {

BattleEnemy BattleEnemy::fromStatus(const engine::Dictionary* status) {
    BattleEnemy enemy;
    enemy.setEnemyStatus(status);
    // Must follow setEnemyStatus, which supplies the id used as the key here.
    const KivMasterData master = KivMasterDataManager::recordOf(enemy.getId());
    enemy.setElement(master.element);
    enemy.setSize(master.size);
    return enemy;
}

void BattleEnemy::setEnemyStatus(const engine::Dictionary* status) {
    // A null state leaves every field as it was, guards included.
    if (status == nullptr) return;
    id = status->intValue("id");
    index = status->intValue("index");
    hp = status->intValue("hp");
    hpMax = status->intValue("hp_max");
    cooldown = status->intValue("cooldown");
    defence = status->intValue("defence");
    boss = status->boolValue("is_boss");
    paralyzed = status->boolValue("paralyzed");
    poisoned = status->boolValue("poisoned");
    const engine::Dictionary* blind = status->getDictionary("blind");
    // A state without a blind entry sets 0, so an enemy that is filled again loses its earlier
    // blindness.
    blindTurns = blind != nullptr ? blind->intValue("remain") : 0;
    BattleEnemyGuard::setGuards(guards, status->getDictionary("guard_turns"));
}

}  // namespace kiv::battle
