/*
 * Works through two separate parts of one event. The first pass sets the guard values of the
 * nodes, matched to the enemies by position; the second pairs each raised guard type with each
 * target, playing an effect per pair and one sound per type. Either part may be absent without
 * stopping the other.
 */
#include "Classes/Battle/BattleEvent/EnemyGuard.h"

#include "Classes/Battle/BattleEnemyGuard.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/EffectPlayer.h"
#include "Classes/KivSound.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace BattleEvent {

namespace {

constexpr float kEffectY = 570;

}  // namespace

EnemyGuard* EnemyGuard::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<EnemyGuard>(view, controller, event);
}

void EnemyGuard::update(float) {
    if (event == nullptr) return;
    const int count = getEnemyNodeSize();
    if (const engine::Array* turns = event->getArray("guard_turns")) {
        // Stops at the shorter of the two lists: with three nodes and two elements, enemies 0 and
        // 1 are set and enemy 2 keeps what it shows.
        for (int index = 0; index < count && index < static_cast<int>(turns->count()); ++index) {
            const engine::Dictionary* guards = turns->getDictionary(static_cast<std::size_t>(index));
            if (guards == nullptr) continue;
            for (const std::string& type : guards->keys()) {
                if (guards->getNumber(type) != nullptr) getEnemyNode(index)->setEnemyGuard(type, guards->intValue(type));
            }
        }
    }
    const engine::Array* raised = event->getArray("guards");
    const engine::Array* targets = event->getArray("target_indexes");
    for (std::size_t g = 0; raised != nullptr && g < raised->count(); ++g) {
        const engine::String* type = raised->getString(g);
        if (type == nullptr) continue;
        for (std::size_t t = 0; targets != nullptr && t < targets->count(); ++t) {
            const engine::Number* target = targets->getNumber(t);
            if (target == nullptr) break;
            // The range test must come before getEnemyNode below, since the node is used there
            // without a null test.
            if (target->intValue() < 0 || target->intValue() >= count || view->getEffectPlayLayer() == nullptr) continue;
            BattleEnemyNode* node = getEnemyNode(target->intValue());
            kiv::battle::EffectPlayer* effect = kiv::battle::EffectPlayer::create();
            effect->setSetting(BattleEnemyGuard::makeGuardEffectSetting(type->getString(), node->getMonsterSize()));
            effect->setScale(BattleEnemyGuard::getEffectScaleByMonsterSize(node->getMonsterSize()));
            effect->setPosition(node->getPositionX() + node->getContentSize().width / 2, kEffectY);
            view->getEffectPlayLayer()->addChild(effect);
            effect->play();
        }
        // Stands outside the target loop, so three targets give three effects but one sound, and a
        // guard without targets is still heard.
        kiv::playSoundEffect(BattleEnemyGuard::makeGuardSoundByType(type->getString()), false);
    }
}

}  // namespace BattleEvent
