/*
 * Implements the effects and gauges that the player panels share. A deriving panel passes its
 * layout members through assignSharedMember, then calls finishSharedMembers, which hides the guard
 * holder and builds the HP bar. Effect animations are made on first use and kept in member slots,
 * so later calls replay the same node. HP changes made here go through the virtual setHpAndHpMax,
 * so each panel decides how they are shown.
 */
#include "Classes/Battle/BattleCharacterLayer.h"

#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleStatusIconHolder.h"
#include "Classes/Battle/BattleYellEffectNode.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"

namespace {

constexpr int kGuardLevel2 = 1000;
constexpr int kGuardLevel3 = 2000;
constexpr float kGuardHolderSmallScale = 0.5f;
constexpr float kGuardHolderSeconds = 0.1f;
constexpr float kHpBarSeconds = 0.5f;

// Tested from the highest threshold down: 2000 gives LV3, 1999 gives LV2 and 999 gives LV1.
const char* guardSection(int guard) {
    if (guard >= kGuardLevel3) return "defense_LV3";
    if (guard >= kGuardLevel2) return "defense_LV2";
    return "defense_LV1";
}

}  // namespace

void BattleCharacterLayer::closeRoulette() { runCCBAnimation("closeRoulette"); }

void BattleCharacterLayer::runCCBAnimation(const std::string& name) {
    // The name is stored even when the panel has no animation manager, so getLastTimeline tells
    // what was asked for, not what ran.
    lastTimeline = name;
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(name);
    }
}

void BattleCharacterLayer::setGuard(int guard) {
    if (guardHolder == nullptr) return;
    // Made on the first call whatever the level, even for 0, and then kept as a child of the
    // holder.
    if (guardAnimation == nullptr) {
        guardAnimation = kiv::createSuperAnimNodeFromFile(BattleEffectNames::DEFENSE_ICON, 0);
        guardHolder->addChild(guardAnimation);
    }
    if (guard > 0) {
        guardAnimation->playSection(guardSection(guard), true);
        // A level change while the holder is shown only switches the looping section; the pop-in
        // is for a hidden holder.
        if (!guardHolder->isVisible()) showGuardHolder();
    } else if (guardHolder->isVisible()) {
        hideGuardHolder();
    }
}

void BattleCharacterLayer::showGuardHolder() {
    guardHolder->stopAllActions();
    guardHolder->setVisible(true);
    // Starts at half size so that the scale action has something to grow from; it reaches full
    // size in 0.1 s.
    guardHolder->setScale(kGuardHolderSmallScale);
    guardHolder->runAction(engine::ScaleTo::create(kGuardHolderSeconds, 1.0f));
}

void BattleCharacterLayer::hideGuardHolder() {
    guardHolder->stopAllActions();
    // Hide comes last in the sequence, because hiding first would make the shrink invisible.
    guardHolder->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kGuardHolderSeconds, kGuardHolderSmallScale), engine::Hide::create()));
}

// In the panel's own coordinates, as child positions need, so it holds wherever the panel stands
// on the screen.
engine::Vec2 BattleCharacterLayer::centre() const {
    const engine::Size size = getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

void BattleCharacterLayer::playJoinAnimation() {
    // Unlike the effects kept in slots, each join gets a new animation node, and no pointer to it
    // is stored here.
    auto* animation = kiv::battle::OneShotAnimation::create(BattleEffectNames::RANNYU_SAM);
    if (animation == nullptr) return;
    animation->setPosition(centre());
    addChild(animation);
    animation->play();
}

// The slot is a reference to the member pointer, so the node made here is stored in the member
// itself and found again by the next call.
engine::SamNode* BattleCharacterLayer::effectAnimation(engine::SamNode*& slot, const char* file) {
    if (slot == nullptr) {
        slot = kiv::createSuperAnimNodeFromFile(file, 0);
        slot->setPosition(centre());
        slot->setVisible(false);
        addChild(slot, kEffectZOrder);
    }
    return slot;
}

void BattleCharacterLayer::setResurrecting(bool on) {
    engine::SamNode* animation = effectAnimation(resurrectionAnimation, BattleEffectNames::HUKKATSUCHU);
    if (!on) {
        animation->setVisible(false);
        return;
    }
    // An animation already showing means the state has not changed, so the sound and the particles
    // come only when it switches on.
    if (animation->isVisible()) return;
    kiv::playSoundEffect(SoundNames::SE_RECOVER, false);
    engine::ParticleSystem* particles = kiv::createParticleFromFile(BattleEffectNames::CONTINUE_PARTICLE);
    particles->setPosition(centre());
    // The particle node is not kept in a member, so it has to remove itself when it finishes.
    particles->setAutoRemoveOnFinish(true);
    addChild(particles);
    animation->setVisible(true);
    animation->playSection(kAnimationSection, true);
}

void BattleCharacterLayer::playOnce(engine::SamNode*& slot, const char* file) {
    engine::SamNode* animation = effectAnimation(slot, file);
    // The node is reused, so its actions are stopped and its position reset to begin from the
    // centre whatever ran on it before.
    animation->stopAllActions();
    animation->setPosition(centre());
    animation->setVisible(true);
    animation->playSection(kAnimationSection);
}

void BattleCharacterLayer::startSkillAnimation() { playOnce(skillAnimation, BattleEffectNames::EFFECT_SKILL_S); }

void BattleCharacterLayer::startCombineAnimation() { playOnce(combinationAnimation, BattleEffectNames::EFFECT_RENKEI_S); }

void BattleCharacterLayer::startYellAnimation() {
    if (yellEffect == nullptr) {
        yellEffect = BattleYellEffectNode::create();
        const engine::Vec2 middle = centre();
        // Placed only when first made: 130 left of the centre and at the height the deriving panel
        // gives then. Later calls just play it.
        yellEffect->setPosition(middle.x + kYellEffectOffsetX, middle.y + getYellPositionY());
        addChild(yellEffect, kEffectZOrder);
    }
    yellEffect->play();
}

void BattleCharacterLayer::updateHpBar(float percent) {
    if (hpBar == nullptr) return;
    // Starts from the percentage shown at this moment rather than the last target, so the bar does
    // not jump when a new value arrives midway.
    hpBar->runAction(engine::ProgressFromTo::create(kHpBarSeconds, hpBar->getPercentage(), percent));
}

// Keeps the stored maximum and leaves storing and displaying the value to the panel's override.
void BattleCharacterLayer::setHp(int value) { setHpAndHpMax(value, hpMax); }

void BattleCharacterLayer::buffEffectForSelectedHand(BattleKivBuff::BuffType type, BattleKiv* unit) {
    BattleIcon* icon = getHandIcon(selectedHand);
    // Compares pointers, so another unit with equal data does not match; an empty slot or a null
    // unit does nothing.
    if (icon != nullptr && unit != nullptr && icon->getKiv() == unit) icon->showBuffEffect(type);
}

engine::SamNode* BattleCharacterLayer::addAnimation(const std::string& file, int zOrder, float x, float y, float scale,
                                                    engine::SamListener* listener) {
    engine::SamNode* animation = kiv::createSuperAnimNodeFromFile(file, 0, listener);
    animation->setPosition(x, y);
    animation->setScale(scale);
    addChild(animation, zOrder);
    return animation;
}

void BattleCharacterLayer::updateReceivedYellPoint(int points) {
    if (statusIcons != nullptr) statusIcons->setYell(points);
}

void BattleCharacterLayer::setPoison(int turns) {
    if (statusIcons != nullptr) statusIcons->setPoison(turns);
}

void BattleCharacterLayer::setBlind(int turns) {
    if (statusIcons != nullptr) statusIcons->setBlind(turns);
}

// True only when the name is known and the node fits. A status holder of the wrong type leaves the
// member null and returns false, as an unknown name does.
bool BattleCharacterLayer::assignSharedMember(const std::string& memberName, engine::Node* node) {
    if (memberName == "guardIconHolder") return (guardHolder = node) != nullptr;
    if (memberName == "statusIconHolder") return (statusIcons = dynamic_cast<BattleStatusIconHolder*>(node)) != nullptr;
    return false;
}

void BattleCharacterLayer::finishSharedMembers(engine::Sprite* hpSprite) {
    KIV_CHECK_LAYOUT_MEMBER(guardHolder, "guardIconHolder");
    KIV_CHECK_LAYOUT_MEMBER(statusIcons, "statusIconHolder");
    KIV_CHECK_LAYOUT_MEMBER(hpSprite, "hpBar");
    // Hidden at the start so that the first guard level above 0 makes it pop in.
    if (guardHolder != nullptr) guardHolder->setVisible(false);
    hpBar = kiv::convertSpriteToProgressBar(hpSprite);
}

void BattleCharacterLayer::shakeAfter(float delay) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    // The moves are relative and add up to zero (-20 + 40 - 20), so the panel ends where this
    // shake began, 0.25 s after the delay.
    steps.push_back(engine::MoveBy::create(0.05f, engine::Vec2(-20, 0)));
    steps.push_back(engine::MoveBy::create(0.1f, engine::Vec2(40, 0)));
    steps.push_back(engine::MoveBy::create(0.1f, engine::Vec2(-20, 0)));
    runAction(engine::Sequence::create(steps));
}

void BattleCharacterLayer::setHpAfter(int value, float delay) {
    // setHp runs when the delay is over, so it uses the maximum HP held then, not the one at the
    // time of this call.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, value] { setHp(value); })));
}
