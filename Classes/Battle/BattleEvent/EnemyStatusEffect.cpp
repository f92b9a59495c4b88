/*
 * Holds what the status handlers share: a lookup that brings the named enemy's node up to date,
 * and a player that puts a status effect over such a node. A handler calls updateNamedEnemy first
 * and passes the result to play, which accepts null and then does nothing. The look of an effect
 * comes from one constant table, read by kind for the row and by monster size for the column.
 */
#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"

#include <array>
#include <string>

#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleEvent/EventHandler.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/EffectPlayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

namespace {

constexpr int kScreenZOrder = 60;

// One row of the status table: names, heights and scales by size S, M, L (and any other).
struct Row {
    std::array<const char*, 4> names;
    float length;
    std::array<float, 4> y;
    std::array<float, 4> scale;
    const char* se;
    float placedY;
    bool onEffectLayer;
};

const Row& rowOf(EnemyStatusEffect::Kind kind) {
    // The rows must stand in the order of the Kind enum, because the kind is the bare index:
    // Poison is 0, Blind 2 and Recover 4. A new kind needs its row at the same position.
    static const Row kRows[] = {
        {{"status_start_poison_s", "status_start_poison_m", "status_start_poison_l", "status_start_poison"},
         1.8f, {160, 160, 190, 160}, {1, 1, 1, 1}, "se_poison.mp3", 554, false},
        {{"status_start_stun_s", "status_start_stun_m", "status_start_stun_l", "status_start_stun"},
         0.58f, {160, 160, 190, 160}, {1, 1, 1, 1}, "se_paralyse.mp3", 554, false},
        {{"pc_blind", "pc_blind", "pc_blind", "pc_blind"}, 1.8f, {-160, -120, -60, -160}, {0.6f, 0.8f, 1.0f, 1.0f},
         "pc_blind.mp3", 670, true},
        {{"pc_blind_hit", "pc_blind_hit", "pc_blind_hit", "pc_blind_hit"}, 1.8f, {-160, -120, -60, -160},
         {0.6f, 0.8f, 1.0f, 1.0f}, "pc_blind_hit.mp3", 670, true},
        {{"waza_recover", "waza_recover", "waza_recover", "waza_recover"}, 1.0f, {130, 130, 130, 130}, {1, 1, 1, 1},
         "se_recover.mp3", 554, false},
    };
    return kRows[kind];
}

// Sizes 0 to 2 are their own column and any other value falls to column 3, so the arrays are never
// read out of range. For Blind, size 0 gives scale 0.6 and an unlisted size gives 1.0.
std::size_t columnOf(kiv::MonsterSize size) {
    const int index = static_cast<int>(size);
    return index >= 0 && index <= 2 ? static_cast<std::size_t>(index) : 3;
}

}  // namespace

kiv::battle::EffectSetting EnemyStatusEffect::settingOf(Kind kind, kiv::MonsterSize size) {
    const Row& row = rowOf(kind);
    kiv::battle::EffectSetting setting;
    setting.name = row.names[columnOf(size)];
    setting.length = row.length;
    setting.y = row.y[columnOf(size)];
    setting.se = row.se;
    return setting;
}

float EnemyStatusEffect::scaleOf(Kind kind, kiv::MonsterSize size) { return rowOf(kind).scale[columnOf(size)]; }

void EnemyStatusEffect::play(Kind kind, BattleLayer* view, BattleEnemyNode* node) {
    if (view == nullptr || node == nullptr) return;
    const Row& row = rowOf(kind);
    kiv::battle::EffectPlayer* effect = kiv::battle::EffectPlayer::create();
    effect->setSetting(settingOf(kind, node->getMonsterSize()));
    effect->setScale(scaleOf(kind, node->getMonsterSize()));
    // Half the width is added to the node's x: at x 100 with a width of 200 the effect stands at
    // 260 only if the node is at 160, here at 200. The height is the row's own and ignores the
    // node's y.
    effect->setPosition(node->getPositionX() + node->getContentSize().width / 2, row.placedY);
    if (row.onEffectLayer) {
        if (view->getEffectPlayLayer() == nullptr) return;
        view->getEffectPlayLayer()->addChild(effect);
    } else {
        view->addChild(effect, kScreenZOrder);
    }
    effect->play();
}

BattleEnemyNode* EnemyStatusEffect::updateNamedEnemy(const EventHandler& handler) {
    const engine::Dictionary* event = handler.getEvent();
    const engine::Dictionary* state = event != nullptr ? event->getDictionary("enemy") : nullptr;
    if (state == nullptr || state->getNumber("index") == nullptr) return nullptr;
    const kiv::battle::BattleEnemy enemy = handler.getEnemy();
    const int count = handler.getEnemyNodeSize();
    const engine::Number* target = event->getNumber("target");
    // The index inside "enemy" must lie within the wave even when "target" picks the node: with
    // three nodes, target 1 and enemy index 5 still give null.
    if (enemy.getIndex() < 0 || enemy.getIndex() >= count) return nullptr;
    if (target != nullptr && (target->intValue() < 0 || target->intValue() >= count)) return nullptr;
    BattleEnemyNode* node = handler.getEnemyNode(target != nullptr ? target->intValue() : enemy.getIndex());
    // Updating before returning lets the caller's effect read the monster size from a node that
    // already has the new state.
    if (node != nullptr) node->update(enemy);
    return node;
}

}  // namespace BattleEvent
