/*
 * Plays out one attack event on the enemy nodes. The effect record named by the event decides
 * between one full-screen effect and one effect per hit, and when the damage numbers appear. Each
 * valid hit gets its advantage and remaining hp computed at once, but hands them to the enemy node
 * later through a delayed action on that node. Guard effects start immediately, and their sounds
 * are gathered during the loop and played after it.
 */
#include "Classes/Battle/BattleEvent/Attack.h"

#include <memory>
#include <string>
#include <vector>

#include "Classes/Battle/BattleEnemyGuard.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/EffectPlayer.h"
#include "Classes/Battle/EffectType.h"
#include "Classes/BattleEffectMasterDataManager.h"
#include "Classes/KivSound.h"
#include "Classes/QVLogger.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

namespace {

constexpr float kEffectY = 741;
constexpr float kGuardEffectY = 570;

// +1 when the attack's element beats the enemy's, -1 when the enemy's resists it, 0 otherwise.
int advantageOf(const std::string& attack, kiv::Element enemy) {
    using kiv::Element;
    // Fire, water and plant form a circle: a fire attack gives 1 on plant, -1 on water and 0 on
    // the rest. Light and dark beat each other and are never resisted, and an unknown element such
    // as "none" gives 0.
    if (attack == "fire") return enemy == Element::plant ? 1 : enemy == Element::water ? -1 : 0;
    if (attack == "water") return enemy == Element::fire ? 1 : enemy == Element::plant ? -1 : 0;
    if (attack == "plant") return enemy == Element::water ? 1 : enemy == Element::fire ? -1 : 0;
    if (attack == "light") return enemy == Element::dark ? 1 : 0;
    if (attack == "dark") return enemy == Element::light ? 1 : 0;
    return 0;
}

// The lookup uses find so that an unknown id adds nothing to the shared table; such an id gets a
// value-initialised record and the hits are still processed.
kiv::BattleEffectMasterData effectRecordOf(int id) {
    const auto found = kiv::BattleEffectMasterDataManager::masters.find(id);
    return found != kiv::BattleEffectMasterDataManager::masters.end() ? found->second : kiv::BattleEffectMasterData{};
}

// The hit's numbers for the enemy node, owned by the delayed call: released with it, whether it
// ran, was stopped by a new record or a reconnection, or went with the node.
std::shared_ptr<engine::Dictionary> hitOf(int damage, int advantage, int effectType, int hp, engine::Node* damageLayer) {
    engine::Dictionary* hit = engine::Dictionary::create();
    hit->set(engine::Number::create(damage), "damage");
    // The key "critical" carries the element advantage of -1, 0 or 1.
    hit->set(engine::Number::create(advantage), "critical");
    hit->set(engine::Number::create(effectType), "effect");
    hit->set(engine::Number::create(hp), "hp");
    if (damageLayer != nullptr) hit->set(damageLayer, "damageLayer");
    // create gives an autoreleased dictionary, which would be gone before the delay ends; this
    // retain is balanced by the deleter when the last copy of the pointer goes.
    hit->retain();
    return {hit, [](engine::Dictionary* owned) { owned->release(); }};
}

}  // namespace

Attack* Attack::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Attack>(view, controller, event);
}

void Attack::playEffect(const kiv::BattleEffectMasterData& record, float x, kiv::MonsterSize size) {
    if (view->getEffectPlayLayer() == nullptr) return;
    kiv::battle::EffectSetting setting;
    setting.name = record.name;
    setting.length = record.length;
    // Sizes other than S and L take the medium height.
    setting.y = size == kiv::MonsterSize::S ? record.yS : size == kiv::MonsterSize::L ? record.yL : record.yM;
    setting.particle_start_at = record.particleStartAt;
    setting.particle_y = record.particleY;
    setting.se = record.se;
    setting.se_at = record.seAt;
    kiv::battle::EffectPlayer* effect = kiv::battle::EffectPlayer::create();
    effect->setSetting(setting);
    effect->play();
    effect->setPosition(x, kEffectY);
    view->getEffectPlayLayer()->addChild(effect);
}

void Attack::update(float) {
    // The doers are only checked for presence here; the hits themselves come from "attacks".
    if (event == nullptr || event->getArray("doers") == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d ERROR. nobody do that.", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    const std::string element = event->stringValue("element", "none");
    const int effectType = kiv::battle::getEffectFromCstr(element.c_str());
    const kiv::BattleEffectMasterData record = effectRecordOf(event->intValue("effect"));
    // A full-screen effect is played once at the middle of the view, however many enemies are hit,
    // and with the medium height since it belongs to no single enemy.
    if (record.isFullScreen) playEffect(record, view->getContentSize().width / 2, kiv::MonsterSize::M);
    std::vector<std::string> hitSounds;
    const engine::Array* attacks = event->getArray("attacks");
    for (std::size_t i = 0; attacks != nullptr && i < attacks->count(); ++i) {
        const engine::Dictionary* hit = attacks->getDictionary(i);
        if (hit == nullptr || hit->getNumber("target") == nullptr) continue;
        const int target = hit->intValue("target");
        // The target comes from the event and indexes the enemy nodes, so with 3 nodes only 0 to 2
        // pass.
        if (target < 0 || target >= getEnemyNodeSize()) continue;
        BattleEnemyNode* node = getEnemyNode(target);
        // A "fixed" hit ignores elements and counts as neutral.
        const int advantage = hit->boolValue("fixed") ? 0 : advantageOf(element, node->getElement());
        // Half the width is added to the node's x to reach its middle: x 100 and width 200 give
        // 200.
        const float x = node->getPositionX() + node->getContentSize().width / 2;
        if (!record.isFullScreen) playEffect(record, x, node->getMonsterSize());
        const engine::Dictionary* after = hit->getDictionary("enemy");
        // When the event gives no hp for the enemy, the value the node holds now is passed on,
        // read before the delay starts.
        const int hp = after != nullptr && after->getNumber("hp") != nullptr ? after->intValue("hp") : node->getHp();
        const std::shared_ptr<engine::Dictionary> numbers =
            hitOf(hit->intValue("damage"), advantage, effectType, hp, view->getEnemyDamageLayer());
        node->runAction(engine::Sequence::create(engine::DelayTime::create(record.damagePopAt), engine::CallFunc::create([node, numbers] {
            node->popDamageAndSetHp(numbers.get());
        })));
        const std::string defend = hit->stringValue("defend");
        // An unguarded hit ends here; without an effect layer the guard's sound is left out along
        // with its effect.
        if (defend.empty() || view->getEffectPlayLayer() == nullptr) continue;
        kiv::battle::EffectPlayer* guard = kiv::battle::EffectPlayer::create();
        guard->setSetting(BattleEnemyGuard::hitGuardEffectSetting(defend, node->getMonsterSize()));
        guard->setScale(BattleEnemyGuard::getEffectScaleByMonsterSize(node->getMonsterSize()));
        guard->setPosition(x, kGuardEffectY);
        view->getEffectPlayLayer()->addChild(guard);
        guard->play();
        hitSounds.push_back(BattleEnemyGuard::hitGuardSoundByType(defend));
    }
    for (std::size_t i = 0; i < hitSounds.size(); ++i) {
        // Neighbouring repeats are dropped so that one guard type across several hits does not
        // stack its sound: A, A, B, A plays A, B, A.
        if (i == 0 || hitSounds[i] != hitSounds[i - 1]) kiv::playSoundEffect(hitSounds[i], false);
    }
}

}  // namespace BattleEvent
