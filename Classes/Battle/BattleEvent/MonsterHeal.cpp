/*
 * Shows the healing of enemies, one entry of "heals" at a time. Each valid entry plays the recover
 * effect on its enemy, sets the new hit points if they were sent, and builds a number that jumps
 * once, holds and removes itself. A bad entry is skipped without stopping the ones after it.
 */
#include "Classes/Battle/BattleEvent/MonsterHeal.h"

#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleEvent/EnemyStatusEffect.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/KivUtils.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace BattleEvent {

namespace {

constexpr const char* kHealFont = "fonts/numseat_003_recover.fnt";
constexpr const char* kHealIcon = "icons/motionIcon_hp.png";
constexpr float kNumberBelow = 25;
constexpr float kIconRise = 5;
constexpr float kJumpSeconds = 0.5f;
constexpr float kJumpHeight = 30;
constexpr float kHoldSeconds = 0.5f;

}  // namespace

MonsterHeal* MonsterHeal::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<MonsterHeal>(view, controller, event);
}

void MonsterHeal::playEffect(engine::Node* enemyNode) {
    EnemyStatusEffect::play(EnemyStatusEffect::Recover, view, dynamic_cast<BattleEnemyNode*>(enemyNode));
}

void MonsterHeal::update(float) {
    const engine::Array* heals = event != nullptr ? event->getArray("heals") : nullptr;
    for (std::size_t i = 0; heals != nullptr && i < heals->count(); ++i) {
        const engine::Dictionary* heal = heals->getDictionary(i);
        // Both numbers are required, while "hp" is optional: without it the effect and number
        // still show and the enemy's hit points are left alone.
        if (heal == nullptr || heal->getNumber("heal") == nullptr || heal->getNumber("target") == nullptr) continue;
        const int target = heal->intValue("target");
        if (target < 0 || target >= getEnemyNodeSize()) continue;
        BattleEnemyNode* node = getEnemyNode(target);
        playEffect(node);
        if (heal->getNumber("hp") != nullptr) node->setHp(heal->intValue("hp"), true);
        engine::Node* number = engine::Node::create();
        const float designWidth = engine::Director::getInstance()->getWinSize().width;
        // The enemy's x is taken as an offset from the middle of the screen: with a width of 640
        // and an enemy at -100, the number stands at 220. The y is used as it is, less 25.
        number->setPosition(designWidth / 2 + node->getPositionX(), node->getPositionY() - kNumberBelow);
        if (view->getEnemyDamageLayer() != nullptr) view->getEnemyDamageLayer()->addChild(number, 1);
        if (engine::Label* label = engine::Label::createWithBitmapFont(kHealFont, "+" + std::to_string(heal->intValue("heal")))) {
            number->addChild(label);
            if (engine::Sprite* icon = kiv::createSprite(kHealIcon)) {
                // With the anchor on the right edge, the icon ends where the label begins: for a
                // label 80 wide its right edge is at -40.
                icon->setAnchorPoint(engine::Vec2(1, 0.5f));
                icon->setPosition(-label->getContentSize().width / 2, kIconRise);
                number->addChild(icon);
            }
        }
        // The jump has no offset, so the number lands where it started; it is removed after 0.5 +
        // 0.5 = 1 second.
        number->runAction(engine::Sequence::create(engine::JumpBy::create(kJumpSeconds, engine::Vec2(0, 0), kJumpHeight, 1),
                                                   engine::DelayTime::create(kHoldSeconds), engine::RemoveSelf::create()));
    }
}

}  // namespace BattleEvent
