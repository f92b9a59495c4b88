/*
 * Shows short-lived battle effects at fixed spots, one for each client order. The plain animations
 * pass through playAt, which looks up the spot, shrinks the effect where asked and starts it;
 * playBearEffect has its own spots, while playDamage and playCounting build their nodes from
 * labels and actions. No pointer to a running effect is kept: the number nodes end their action
 * sequence by removing themselves, so several effects can run at once and the calls need no order.
 */
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"

#include <algorithm>

#include "Classes/Battle/CountableLabelBMFont.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/KivUtils.h"
#include "Classes/NumberFontNames.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr int kPanels = 4;
// Indexed directly by client order, so the order must be range-checked first. For orders 1-3 these
// spots lie 15 units above the typical ones, for example (153, 309) against (320, 294).
constexpr engine::Vec2 kBearPositions[kPanels] = {{161, 517}, {153, 309}, {153, 219}, {153, 129}};
constexpr float kDamageDrift = 40;
constexpr float kDamageDriftSeconds = 0.5f;
constexpr float kDamageStaySeconds = 0.3f;
constexpr int kCountBelow = 20;
constexpr float kCountSeconds = 0.5f;
constexpr float kCountingNodeScale = 0.96f;
constexpr const char* kHealIcon = "icons/motionIcon_hp.png";
constexpr const char* kGuardIcon = "icons/motionIcon_dif.png";

// Order 0 and orders outside the panels are not fellows, so playAt leaves them at full size.
bool isFellow(int clientOrder) { return clientOrder >= 1 && clientOrder < kPanels; }

}  // namespace

BattlePlayerSideEffectLayer* BattlePlayerSideEffectLayer::create() {
    return engine::create<BattlePlayerSideEffectLayer>();
}

// Nothing to bind or check: the child nodes are made in code when an effect is played.
void BattlePlayerSideEffectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

engine::Vec2 BattlePlayerSideEffectLayer::typicalPosition(int clientOrder) {
    switch (clientOrder) {
        case 0: return {320, 408};
        case 1: return {320, 294};
        case 2: return {320, 204};
        case 3: return {320, 114};
        default: return {0, 0};
    }
}

void BattlePlayerSideEffectLayer::playAt(const char* file, int clientOrder, bool fellowsSmaller) {
    auto* effect = kiv::battle::OneShotAnimation::create(file);
    // An animation that cannot be made is skipped without a trace, so callers need not check.
    if (effect == nullptr) return;
    effect->setPosition(typicalPosition(clientOrder));
    if (fellowsSmaller && isFellow(clientOrder)) effect->setScale(kFellowScale);
    addChild(effect);
    effect->play();
}

// Passes false, so the shield keeps its full size on the fellow panels too, unlike the other
// effects that go through playAt.
void BattlePlayerSideEffectLayer::playSheild(int clientOrder) { playAt(BattleEffectNames::SHIELD_GUARD, clientOrder, false); }

void BattlePlayerSideEffectLayer::playGravityEffect(int clientOrder) {
    playAt(BattleEffectNames::EN_GRAVITY_1P, clientOrder, true);
}

void BattlePlayerSideEffectLayer::playPoisonStart(int clientOrder) {
    playAt(BattleEffectNames::EN_POISON_1P, clientOrder, true);
}

// The amount is ignored here; this plays the hit animation alone and shows no number.
void BattlePlayerSideEffectLayer::playPoisonDamage(int, int clientOrder) {
    playAt(BattleEffectNames::EN_POISON_HIT_1P, clientOrder, true);
}

void BattlePlayerSideEffectLayer::playBlindStart(int clientOrder) {
    playAt(BattleEffectNames::EN_BLIND_1P, clientOrder, true);
}

void BattlePlayerSideEffectLayer::playEnemyMissByBlind(int clientOrder) {
    playAt(BattleEffectNames::EFFECT_MISS, clientOrder, true);
}

void BattlePlayerSideEffectLayer::playBearEffect(int clientOrder) {
    // Guards the array index below; typicalPosition instead falls back to (0, 0) for such an
    // order.
    if (clientOrder < 0 || clientOrder >= kPanels) return;
    auto* effect = kiv::battle::OneShotAnimation::create(clientOrder == 0 ? BattleEffectNames::PC_FUNBARU_1P
                                                                          : BattleEffectNames::PC_FUNBARU_2P);
    if (effect == nullptr) return;
    effect->setPosition(kBearPositions[clientOrder]);
    addChild(effect);
    effect->play();
}

void BattlePlayerSideEffectLayer::playDamage(int clientOrder, int damage, const std::string& fontFile, float delay) {
    engine::Label* label = engine::Label::createWithBitmapFont(fontFile, std::to_string(std::max(damage, 0)));
    if (label == nullptr) return;
    label->setPosition(typicalPosition(clientOrder));
    addChild(label, kTopZOrder);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0) {
        // Hidden until Show runs, otherwise the number would stand still on the panel during the
        // delay. Without a delay it is visible at once.
        label->setVisible(false);
        steps.push_back(engine::DelayTime::create(delay));
        steps.push_back(engine::Show::create());
    }
    steps.push_back(engine::MoveBy::create(kDamageDriftSeconds, engine::Vec2(kDamageDrift, 0)));
    steps.push_back(engine::DelayTime::create(kDamageStaySeconds));
    // Takes the label off the layer 0.8 s after it appears: 0.5 s of drift and 0.3 s of rest.
    steps.push_back(engine::RemoveSelf::create());
    label->runAction(engine::Sequence::create(steps));
}

void BattlePlayerSideEffectLayer::playHeal(int amount, const engine::Vec2& position) {
    playCounting(amount, position, NumberFontNames::NUMSEAT_003_RECOVER, kHealIcon, kHealLabelZOrder);
}

void BattlePlayerSideEffectLayer::playGuard(int amount, const engine::Vec2& position) {
    playCounting(amount, position, NumberFontNames::NUMSEAT_003_GUARD, kGuardIcon, 0);
}

void BattlePlayerSideEffectLayer::playCounting(int amount, const engine::Vec2& position, const char* font,
                                               const char* icon, int labelZOrder) {
    CountableLabelBMFont* label = CountableLabelBMFont::create(font);
    if (label == nullptr) return;
    engine::Node* holder = engine::Node::create();
    holder->setPosition(position);
    holder->setScale(kCountingNodeScale);
    // The fades below run on the holder alone; cascading carries its opacity to the number and the
    // icon, so both appear and vanish together.
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(0);
    addChild(holder, kTopZOrder);
    label->setNumberFormat("+%d");
    // Limits the count to the last 20 so that large amounts do not race: 150 runs from 130 to 150,
    // while 12 runs from 0 to 12.
    label->startCount = amount < kCountBelow ? 0 : amount - kCountBelow;
    label->endCount = amount;
    label->duration = kCountSeconds;
    // Set before the icon is placed, because the icon's position is taken from the label's width.
    label->setNumber(label->startCount);
    holder->addChild(label, labelZOrder);
    // A missing icon is tolerated and the number is shown alone. The right-edge anchor makes the
    // icon end half a label width left of the holder's origin.
    if (engine::Sprite* mark = kiv::createSprite(icon)) {
        mark->setAnchorPoint(engine::Vec2(1, 0.5f));
        mark->setPosition(-label->getContentSize().width / 2, 2);
        holder->addChild(mark);
    }
    label->startCounting();
    // The first spawn lasts as long as its longest branch, 0.1 + 1.15 = 1.25 s, so the 0.5 s count
    // is over before the 0.3 s fade-out begins. The node rises 10 + 13 + 40 = 63 units in all and
    // is removed after 1.55 s.
    holder->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.1, engine::Vec2(0, 10)),
                              engine::Sequence::create(engine::DelayTime::create(0.1),
                                                       engine::EaseOut::create(engine::MoveBy::create(1.15, engine::Vec2(0, 13)), 3)),
                              engine::FadeIn::create(0.15)),
        engine::Spawn::create(engine::EaseIn::create(engine::MoveBy::create(0.3, engine::Vec2(0, 40)), 2),
                              engine::FadeOut::create(0.3)),
        engine::RemoveSelf::create()));
}
