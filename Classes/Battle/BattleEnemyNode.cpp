/*
 * Turns one enemy's state into what the player sees and plays its reactions. onAssignMember and
 * onNodeLoaded first collect and layer the layout's parts; setInfo then picks the info bar by
 * size, loads auras and images, and ends in update, which pushes the changing values through the
 * setters. Those setters write to activeBar, so they reach no bar until setInfo has run. Hits,
 * attacks and a boss's death run actions on tempMons, while hp, hpMax and boss, stored by update,
 * decide how later calls behave.
 */
#include "Classes/Battle/BattleEnemyNode.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Classes/Battle/BattleEnemyDamagePopup.h"
#include "Classes/Battle/BattleEnemyInfoBar.h"
#include "Classes/Battle/BattleTargetMark.h"
#include "Classes/Battle/FrameNumbers.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutNames.h"
#include "Classes/SoundNames.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"

namespace {

// Draw order from back to front: shadow 10, auras 20 and 30, monster 40, aura 50, status animation
// 55, bar 60, target mark 70. A new part needs a value between its neighbours.
constexpr int kShadowZOrder = 10;
constexpr int kBarZOrder = 60;
constexpr int kSpriteZOrder = 40;
constexpr int kTargetMarkZOrder = 70;
constexpr float kDamageRise = 25;
constexpr int kCountSpread = 20;
constexpr const char* kMotionStart = "motion_start";
// Runs parallel to infoBars, which getInfoBar indexes by the MonsterSize value, so this order must
// match the enum's values.
constexpr const char* kBarMembers[] = {"enemyInfoBarS", "enemyInfoBarM", "enemyInfoBarL"};

// One step of a timed list: a value reached in `seconds`, or a pause of that long.
struct Step {
    float seconds;
    // The table decides the meaning: an x, y offset in the shake, an x, y scale in the squash,
    // opacity in a alone in the flicker. A hold ignores both.
    float a;
    float b;
    bool hold;
};
constexpr Step hold(float seconds) { return {seconds, 0, 0, true}; }
constexpr Step to(float seconds, float a, float b = 0) { return {seconds, a, b, false}; }

// The boss's shake: offsets from its place at the start.
const std::vector<Step> kBossShake = {
    hold(1.4333), to(0.0167, -5, -5), hold(0.0167), to(0.0166, 0, 0),  to(0.0334, -5, 0),  hold(0.05),
    to(0.0333, 0, 0), hold(0.0333), to(0.0334, -10, 0), to(0.0333, 0, 0), to(0.0333, -10, 0), to(0.0667, 0, 0),
    hold(0.0333), to(0.0167, -10, 0), hold(0.0333), to(0.0167, 0, 0), hold(0.0167), to(0.0333, -10, 0),
    to(0.0333, 0, 0), hold(0.05), to(0.0334, -10, 0), to(0.0333, 0, 0), hold(0.0333), to(0.0334, -10, 0),
    to(0.0333, 0, 0), hold(0.0333), to(0.0167, -10, 0), hold(0.0333), to(0.0167, 0, 0), hold(0.3),
};
// Its squash: scale (x, y).
const std::vector<Step> kBossSquash = {
    hold(1.85),          to(0.0333, 0.999, 1),   to(0.0167, 0.998, 1),   to(0.0167, 0.991, 1),
    to(0.0333, 0.987, 1), to(0.0333, 0.976, 1),  to(0.05, 0.968, 1.05),  to(0.0334, 0.96, 1.1),
    to(0.0333, 0.947, 1.113), to(0.0333, 0.94, 1.14), to(0.0334, 0.93, 1.18), to(0.0333, 0.927, 1.193),
    to(0.0333, 0.92, 1.22), to(0.0167, 0.917, 1.233), to(0.0333, 0.91, 1.26), to(0.0167, 0.907, 1.273),
    to(0.0333, 0.9, 1.3),  to(0.1334, 0.85, 1.5),  to(0.1333, 0.8, 1.9),
};
// Its flicker: opacity.
const std::vector<Step> kBossFlicker = {
    to(0, 255),      to(0.15, 153),   to(0.3333, 255), to(0.1, 102),    to(0.1167, 255), to(0.1167, 51),
    to(0.0833, 255), hold(0.4667),    to(0.0166, 76),  to(0.05, 51),    to(0.0167, 76),  to(0.0167, 102),
    to(0.0166, 127), to(0.0334, 178), to(0.05, 255),   hold(0.0333),    to(0.0333, 63),  hold(0.0334),
    to(0.0333, 89),  to(0.0333, 127), to(0.0667, 153), to(0.0333, 178), to(0.0167, 191), to(0.0333, 216),
    to(0.0167, 255), hold(0.1667),    to(0.0333, 234), to(0.0333, 214), to(0.0334, 193), to(0.0333, 173),
    to(0.0333, 153), to(0.0167, 142), to(0.0333, 122), to(0.0167, 112), to(0.0333, 91),  to(0.1334, 0),
};

// Chains the steps into one action. Pauses are made here and the rest by the callback, so the
// three tables share this code though they yield different action types.
template <typename MakeStep>
engine::FiniteTimeAction* sequenceOf(const std::vector<Step>& steps, MakeStep make) {
    std::vector<engine::FiniteTimeAction*> actions;
    for (const Step& step : steps) {
        actions.push_back(step.hold ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(step.seconds))
                                    : make(step));
    }
    return engine::Sequence::create(actions);
}

// The letters do not follow the enum names: "s" stands for L, while S gives "n".
const char* sizeLetter(kiv::MonsterSize size) {
    switch (size) {
        case kiv::MonsterSize::S: return "n";
        case kiv::MonsterSize::M: return "r";
        case kiv::MonsterSize::L: return "s";
    }
    return "";
}

// The codes are the entries of kAuraLayers, which also serve as z-orders, so changing a layer
// there needs a case here.
const char* layerLetter(int layerCode) {
    switch (layerCode) {
        case 20: return "a";
        case 30: return "b";
        case 50: return "c";
        default: return "";
    }
}

engine::AnimationManager* animationManagerOf(engine::Node* node) {
    return node != nullptr ? dynamic_cast<engine::AnimationManager*>(node->getUserObject()) : nullptr;
}

}  // namespace

BattleEnemyNode* BattleEnemyNode::create() { return engine::create<BattleEnemyNode>(); }

std::string BattleEnemyNode::getParticleFilePath(kiv::MonsterSize size, kiv::Element element, int layerCode) {
    char path[256];
    // Size M on layer 30 ends in "_r_b_p.plist"; snprintf cuts a longer name at 255 characters
    // instead of overrunning the buffer.
    std::snprintf(path, sizeof path, "battleEffects/enemy_aura/attribute_%s_sentou_%s_%s_p.plist",
                  kiv::stringFromElement(element).c_str(), sizeLetter(size), layerLetter(layerCode));
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

std::string BattleEnemyNode::damageFontOf(int effectType) {
    switch (effectType) {
        case 1: return "fonts/numseat_003_leaf.fnt";
        case 2: return "fonts/numseat_003_water.fnt";
        case 4: return "fonts/numseat_003_light.fnt";
        case 5: return "fonts/numseat_003_dark.fnt";
        case 6: return "fonts/numseat_003_stun.fnt";
        case 7: return "fonts/numseat_003_poison.fnt";
        // Takes 0, 3 and any value outside the table.
        default: return "fonts/numseat_003_fire.fnt";
    }
}

bool BattleEnemyNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "tempMons") return (tempMons = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "shadow") return (shadow = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "targetMark") return (targetMark = dynamic_cast<BattleTargetMark*>(node)) != nullptr;
    for (std::size_t size = 0; size < infoBars.size(); ++size) {
        if (memberName == kBarMembers[size]) return (infoBars[size] = dynamic_cast<BattleEnemyInfoBar*>(node)) != nullptr;
    }
    return false;
}

void BattleEnemyNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, tempMons, "tempMons");
    for (std::size_t size = 0; size < infoBars.size(); ++size) KIV_CHECK_LAYOUT_MEMBER_OF(kSource, infoBars[size], kBarMembers[size]);
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, shadow, "shadow");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, targetMark, "targetMark");
    if (shadow != nullptr) shadow->setLocalZOrder(kShadowZOrder);
    for (BattleEnemyInfoBar* bar : infoBars) {
        if (bar != nullptr) bar->setLocalZOrder(kBarZOrder);
    }
    if (tempMons != nullptr) tempMons->setLocalZOrder(kSpriteZOrder);
    if (targetMark != nullptr) targetMark->setLocalZOrder(kTargetMarkZOrder);
    // The empty holders stay in place, so setInfo can swap the particles and setParticlesVisible
    // can hide them without touching the draw order. Each layer value is both z-order and tag.
    for (std::size_t i = 0; i < auraHolders.size(); ++i) {
        auraHolders[i] = engine::Node::create();
        addChild(auraHolders[i], kAuraLayers[i], kAuraLayers[i]);
    }
    // Hidden until update finds hit points left or arise is called.
    setVisible(false);
}

BattleEnemyInfoBar* BattleEnemyNode::getInfoBar(kiv::MonsterSize size) const {
    // A negative size turns into a huge index, so the single comparison below rejects it as well.
    const auto index = static_cast<std::size_t>(size);
    return index < infoBars.size() ? infoBars[index] : nullptr;
}

void BattleEnemyNode::runTimeline(const char* name) {
    if (engine::AnimationManager* manager = animationManagerOf(this)) manager->runAnimationsForSequenceNamed(name);
}

void BattleEnemyNode::setInfo(const kiv::battle::BattleEnemy& enemy) {
    unitId = enemy.getId();
    element = enemy.getElement();
    monsterSize = enemy.getSize();
    for (BattleEnemyInfoBar* bar : infoBars) {
        if (bar != nullptr) bar->setVisible(false);
    }
    // Chosen before update runs, because the setters it calls write to this bar; an unknown size
    // or missing bar falls back to the first one.
    activeBar = getInfoBar(monsterSize);
    if (activeBar == nullptr) activeBar = infoBars[0];
    if (activeBar != nullptr) activeBar->setVisible(true);
    runTimeline("default");
    // Each aura is raised by the shadow's height, so it keeps its place relative to the shadow;
    // without a shadow it stays at its own height.
    const float shadowY = shadow != nullptr ? shadow->getPositionY() : 0;
    for (std::size_t i = 0; i < auraHolders.size(); ++i) {
        if (auraHolders[i] == nullptr) continue;
        // Drops the previous enemy's particles; a second setInfo would otherwise pile a new set on
        // the old.
        auraHolders[i]->removeAllChildren();
        engine::ParticleSystem* aura = kiv::createParticleFromFile(getParticleFilePath(monsterSize, element, kAuraLayers[i]));
        auraHolders[i]->addChild(aura);
        aura->setPositionY(aura->getPositionY() + shadowY);
    }
    if (tempMons != nullptr) {
        if (engine::SpriteFrame* frame = kiv::getSpriteFrameForBattle(unitId)) tempMons->setSpriteFrame(frame);
        tempMons->setColor(engine::Color3B{255, 255, 255});
    }
    if (shadow != nullptr) {
        if (engine::SpriteFrame* frame = kiv::getBattleShadowSpriteFrame(monsterSize)) shadow->setSpriteFrame(frame);
    }
    if (activeBar != nullptr) activeBar->setElementAndSize(element, monsterSize);
    update(enemy);
}

void BattleEnemyNode::update(const kiv::battle::BattleEnemy& enemy) {
    // Must precede setHp, which divides by it.
    hpMax = enemy.getHpMax();
    setParalyzed(enemy.isParalyzed());
    setPoisoned(enemy.isPoisoned());
    setBlind(enemy.getBlindTurn());
    boss = enemy.isBoss();
    setHp(enemy.getHp(), false);
    setCooldown(enemy.getCooldown());
    setVisible(enemy.getHp() > 0);
    for (const auto& [type, turns] : enemy.getEnemyGuard()) setEnemyGuard(type, turns);
}

// Stores the points and shows them as a percentage: with hpMax 200, going from 150 to 50 slides
// the bar from 75 to 25. Negative values count as 0, and an hpMax below 1 gives 0 percent rather
// than a division by zero.
void BattleEnemyNode::setHp(int value, bool animated) {
    const int clamped = value < 0 ? 0 : value;
    const auto percentOf = [this](int points) { return hpMax >= 1 ? static_cast<float>(points) * 100.0f / static_cast<float>(hpMax) : 0.0f; };
    if (activeBar != nullptr) {
        if (animated) {
            activeBar->progressHpPercentageFromTo(kHpSeconds, percentOf(hp), percentOf(clamped));
        } else {
            activeBar->setHpPercentage(percentOf(clamped));
        }
    }
    // Assigned last, since the slide above starts from the old value.
    hp = clamped;
}

void BattleEnemyNode::setCooldown(int turns) {
    cooldown = turns;
    if (activeBar != nullptr) activeBar->setCooldown(turns);
}

void BattleEnemyNode::setBlind(int turns) {
    if (activeBar != nullptr) activeBar->setBlind(turns);
}

// Sets both the bar's icon and the looping animation. The animation is built on the first call
// even when the flag is false, and is then merely hidden.
void BattleEnemyNode::setParalyzed(bool on) {
    if (activeBar != nullptr) activeBar->setStun(on);
    showStatusAnimation(stunAnimation, "status_loop_stun", on);
}

void BattleEnemyNode::setPoisoned(bool on) {
    if (activeBar != nullptr) activeBar->setPoison(on);
    showStatusAnimation(poisonAnimation, "status_loop_poison", on);
}

// The looping animation of a status, made again when the enemy's size has changed.
void BattleEnemyNode::showStatusAnimation(engine::SamNode*& animation, const char* family, bool on) {
    const char* suffix = monsterSize == kiv::MonsterSize::M ? "_m" : monsterSize == kiv::MonsterSize::L ? "_l" : "_s";
    const int sizeId = static_cast<int>(monsterSize);
    // The size is passed as the animation's id, so a changed monster size shows up here and the
    // old size's node is replaced.
    if (animation == nullptr || animation->getId() != sizeId) {
        if (animation != nullptr) animation->removeFromParent();
        // Size M with "status_loop_stun" gives
        // "battleEffects/status_loop_stun/status_loop_stun_m/status_loop_stun_m.sam".
        const std::string file = std::string("battleEffects/") + family + "/" + family + suffix + "/" + family + suffix + ".sam";
        animation = kiv::createSuperAnimNodeFromFile(file, sizeId);
        addChild(animation, kStatusAnimationZOrder);
        animation->playSection(kMotionStart, true);
    }
    // Distance below the centre: with a content height of 200, an M enemy's animation sits at 100
    // - 55 = 45.
    const float drop = monsterSize == kiv::MonsterSize::M ? 55.0f : monsterSize == kiv::MonsterSize::L ? 0.0f : 35.0f;
    const engine::Size content = getContentSize();
    animation->setPosition(content.width / 2, content.height / 2 - drop);
    animation->setVisible(on);
}

void BattleEnemyNode::setEnemyGuard(const std::string& type, int turns) {
    if (activeBar != nullptr) activeBar->setEnemyGuard(type, turns);
}

// Applies a hit: the bar slides, the monster reacts, and a number appears in the parent. The
// affinity picks the number's animation: 0 plain, 1 counting up, -1 counting from a start given by
// FrameNumbers::sum; another value starts none.
void BattleEnemyNode::popDamageLabel(int damage, int hpAfter, int effectType, engine::Node* parent, int affinity) {
    // Done first, so the hit points are updated even when no popup can be made or the parent is
    // null.
    setHp(hpAfter, true);
    const int shown = damage < 0 ? 0 : damage;
    if (tempMons != nullptr) {
        // Two red flashes over 0.4 seconds run beside a shake of -10, +20 and -10, which sums to 0
        // and leaves the monster in place.
        tempMons->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::TintTo::create(0.1, 255, 0, 0), engine::TintTo::create(0.1, 255, 255, 255),
                                     engine::TintTo::create(0.1, 255, 0, 0), engine::TintTo::create(0.1, 255, 255, 255)),
            engine::Sequence::create(engine::MoveBy::create(0.05, engine::Vec2(-10, 0)),
                                     engine::MoveBy::create(0.1, engine::Vec2(20, 0)),
                                     engine::MoveBy::create(0.1, engine::Vec2(-10, 0)))));
    }
    auto* popup = dynamic_cast<BattleEnemyDamagePopup*>(kiv::createNodeFromCCB(LayoutNames::BattleEnemyDamagePopup));
    if (popup == nullptr || parent == nullptr) return;
    popup->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    popup->setPosition(window.width / 2 + getPositionX(), getPositionY() - kDamageRise);
    parent->addChild(popup);
    popup->setFntFile(damageFontOf(effectType));
    popup->setString(std::to_string(shown));
    popup->setEndCount(shown);
    popup->setDuration(kDamageCountSeconds);
    if (affinity == 0) {
        popup->normalAnimation();
    } else if (affinity == 1) {
        popup->upAnimation();
        // A hit of 150 counts from 130; one of 15 starts at 0 instead of -5.
        popup->setStartCount(shown < kCountSpread ? 0 : shown - kCountSpread);
        popup->startCounting();
    } else if (affinity == -1) {
        popup->downAnimation();
        popup->setStartCount(kiv::battle::FrameNumbers::sum(shown, kCountSpread));
        popup->startCounting();
    }
}

void BattleEnemyNode::popDamageAndSetHp(const engine::Dictionary* hit) {
    if (hit == nullptr) return;
    // The "critical" entry is passed as the affinity, and a "damageLayer" that is no Node becomes
    // a null parent, which skips just the number.
    popDamageLabel(hit->intValue("damage"), hit->intValue("hp"), hit->intValue("effect"),
                   dynamic_cast<engine::Node*>(hit->get("damageLayer")), hit->intValue("critical"));
}

void BattleEnemyNode::attackMotion() {
    if (tempMons == nullptr) return;
    // Shrink and rise, lunge, settle: the moves 10, -13 and 3 sum to 0 and the scale ends at 1, so
    // repeated attacks do not drift.
    tempMons->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.15, 0.88f), engine::MoveBy::create(0.15, engine::Vec2(0, 10))),
        engine::Spawn::create(engine::ScaleTo::create(0.05, 1.08f), engine::MoveBy::create(0.05, engine::Vec2(0, -13))),
        engine::Spawn::create(engine::ScaleTo::create(0.05, 1.0f), engine::MoveBy::create(0.05, engine::Vec2(0, 3)))));
}

void BattleEnemyNode::arise() {
    setVisible(true);
    for (engine::Node* part : {static_cast<engine::Node*>(tempMons), static_cast<engine::Node*>(shadow),
                               static_cast<engine::Node*>(activeBar)}) {
        if (part != nullptr) part->runAction(engine::FadeIn::create(0.2));
    }
    setParticlesVisible(true);
}

void BattleEnemyNode::setOpacityEnemySprite(int opacity) {
    // Keeps the low eight bits, so 256 becomes 0 and not full opacity.
    if (tempMons != nullptr) tempMons->setOpacity(static_cast<std::uint8_t>(opacity & 0xff));
}

void BattleEnemyNode::setParticlesVisible(bool visible) {
    for (engine::Node* holder : auraHolders) {
        if (holder != nullptr) holder->setVisible(visible);
    }
}

// Builds a centred additive copy of the monster's image that brightens it. The caller must have
// checked tempMons, must attach the copy to it, as the position is in its coordinates, and must
// arrange its removal.
engine::Sprite* BattleEnemyNode::makeWhiteout() const {
    engine::SpriteFrame* frame = kiv::getSpriteFrameForBattle(unitId);
    engine::Sprite* copy = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    const engine::Size size = tempMons->getContentSize();
    copy->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    copy->setPosition(size.width / 2, size.height / 2);
    copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
    copy->setColor(engine::Color3B{255, 255, 255});
    return copy;
}

// Clears bar, auras and status loops before the death plays, as they are separate nodes that the
// boss's fade on tempMons would not reach.
void BattleEnemyNode::died() {
    if (activeBar != nullptr) {
        activeBar->setVisible(false);
        activeBar->clearStatusIcon();
    }
    setParticlesVisible(false);
    setParalyzed(false);
    setPoisoned(false);
    if (!boss) {
        kiv::playSoundEffect(SoundNames::SE_DEAD_ENEMY, false);
        runTimeline("died");
        return;
    }
    dieAsBoss();
}

// Runs shake, squash and flicker at once on the monster; they can overlap since they change
// position, scale and opacity respectively. Shake and squash both last about 2.6 seconds and the
// flicker reaches 0 at about 2.47, so a changed step length in one table shifts it against the
// others.
void BattleEnemyNode::dieAsBoss() {
    if (tempMons == nullptr) return;
    engine::Sprite* whiteout = makeWhiteout();
    // As a child it shares the monster's shaking and squashing; -1 draws it behind the monster.
    tempMons->addChild(whiteout, -1);
    // Read before the shake starts: its offsets are added to this fixed place, so they do not
    // build on each other.
    const engine::Vec2 place = tempMons->getPosition();
    tempMons->runAction(sequenceOf(kBossShake, [place](const Step& step) {
        return engine::MoveTo::create(step.seconds, place + engine::Vec2(step.a, step.b));
    }));
    tempMons->runAction(sequenceOf(kBossSquash, [](const Step& step) {
        return engine::ScaleTo::create(step.seconds, step.a, step.b);
    }));
    tempMons->runAction(sequenceOf(kBossFlicker, [](const Step& step) {
        return engine::FadeTo::create(step.seconds, static_cast<std::uint8_t>(step.a));
    }));
    // Makes a new action per call, because one action cannot run on two nodes at once. The fade
    // waits 2.3333 seconds and ends at 2.6, together with the shake and squash.
    const auto fadeAway = [] {
        return engine::Sequence::create(engine::DelayTime::create(2.3333), engine::FadeTo::create(0.1334, 153),
                                        engine::FadeTo::create(0.1333, 0));
    };
    if (shadow != nullptr) shadow->runAction(fadeAway());
    whiteout->runAction(engine::Sequence::create(fadeAway(), engine::RemoveSelf::create()));
    kiv::playSoundEffect(SoundNames::SE_DEAD_BOSS, false);
    // The delay matches the first jolt of the shake, 1.4333 + 0.0167 = 1.45 seconds. The action
    // runs on this node, the same one the callback captures.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBossBurstDelaySeconds), engine::CallFunc::create([this] {
        engine::ParticleSystem* burst = kiv::createParticleFromFile(
            engine::FileUtils::getInstance()->fullPathForFilename(BattleEffectNames::BOSS_DAI_P_PARTICLE));
        const engine::Size size = getContentSize();
        burst->setPosition(size.width / 2, size.height / 2);
        burst->setBlendFunc(engine::BlendFunc::ADDITIVE);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst);
    })));
}

void BattleEnemyNode::playMessageEffect() {
    if (tempMons == nullptr) return;
    engine::Sprite* whiteout = makeWhiteout();
    tempMons->addChild(whiteout);
    // Blinks five times in one second, then removes the copy, so repeated messages do not pile up
    // children.
    whiteout->runAction(engine::Sequence::create(engine::Blink::create(1.0, 5), engine::RemoveSelf::create()));
}
