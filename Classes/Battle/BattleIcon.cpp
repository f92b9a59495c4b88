/*
 * Holds one counted reference to the shown unit, exchanged in setKiv and given up on destruction,
 * and adds the attack-up animation as a child.
 */
#include "Classes/Battle/BattleIcon.h"

#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/BattleEffectNames.h"
#include "engine/base/Create.h"

BattleIcon* BattleIcon::create() { return engine::create<BattleIcon>(); }

BattleIcon::~BattleIcon() {
    if (unit != nullptr) unit->release();
}

void BattleIcon::setKiv(BattleKiv* shown) {
    // Retaining before releasing keeps the unit alive when the icon is given the one it already
    // holds.
    if (shown != nullptr) shown->retain();
    if (unit != nullptr) unit->release();
    unit = shown;
}

void BattleIcon::showBuffEffect(BattleKivBuff::BuffType type) {
    if ((type & BattleKivBuff::Attack) == 0) return;
    auto* effect = kiv::battle::OneShotAnimation::create(BattleEffectNames::PC_ATTACK_UP);
    if (effect == nullptr) return;
    effect->setPosition(20, getContentSize().height - 20);
    addChild(effect, kBuffEffectZOrder);
    effect->play();
}
