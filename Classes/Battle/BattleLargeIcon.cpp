/*
 * Draws a hand unit as a stack of effects that are built once when the layout has loaded and
 * afterwards just shown, hidden or restarted. setKiv records whether the unit's skill is ready,
 * and setSelectionState reads that record to decide which effects may stay, so the unit has to be
 * set before the state. Invoke mode is kept apart from the selection state: it governs the slider
 * and keeps the all-set effects from being cleared at the start of a state change.
 */
#include "Classes/Battle/BattleLargeIcon.h"

#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleSkillBadge.h"
#include "Classes/Battle/SkillSlider.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr const char* kSection = "motion_start";
// Drawing order from bottom to top: the shade at 6 covers the effects and the selection frame,
// while the sympathy icon and the slider stay clear of it.
constexpr int kSkillReadyParticlesZ = 1;
constexpr int kSkillReadyAnimationZ = 2;
constexpr int kAllSetParticlesZ = 3;
constexpr int kAllSetAnimationZ = 4;
constexpr int kSelectedZ = 5;
constexpr int kShadeZ = 6;
constexpr int kSympathyIconZ = 7;
constexpr int kSliderZ = 8;
constexpr float kSympathyOffsetX = -25;
constexpr float kSympathyOffsetY = 20;

// Sprites from the layout may be missing, which leaves their pointers null, so showing and hiding
// goes through this check.
void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void reorderIfAny(engine::Node* node, int z) {
    if (node != nullptr) node->setLocalZOrder(z);
}

}  // namespace

BattleLargeIcon* BattleLargeIcon::create() { return engine::create<BattleLargeIcon>(); }

bool BattleLargeIcon::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target == this && memberName == "skillBadge") {
        // A node of another class leaves the badge null and reports failure; the later code then
        // does without a badge.
        return (skillBadge = dynamic_cast<BattleSkillBadge*>(node)) != nullptr;
    }
    return BattleIcon::onAssignMember(target, memberName, node);
}

void BattleLargeIcon::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, selectedSprite, "selectedSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, shadeSprite, "unSelectedSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, skillBadge, "skillBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, lvLabel, "lvLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, sympathizeIcon, "sympathizeIcon");
    skillReadyParticles = addParticle(BattleEffectNames::SKILL_READY_P_PARTICLE, kSkillReadyParticlesZ);
    skillReadyAnimation = addAnimation(BattleEffectNames::SKILLREADY, kSkillReadyAnimationZ, 0);
    allSetParticles = addParticle(BattleEffectNames::SKILL_ALLSET_P_PARTICLE, kAllSetParticlesZ);
    allSetAnimation = addAnimation(BattleEffectNames::SKILL_ALLSET, kAllSetAnimationZ, 0);
    combinationMark = addAnimation(BattleEffectNames::RENKEI_PARTNER_1P, kMarkZOrder, 0);
    sympathyAnimation = addAnimation(BattleEffectNames::YELL, kMarkZOrder, kSympathySectionId);
    sympathyAnimation->setPosition(centre() + engine::Vec2(kSympathyOffsetX, kSympathyOffsetY));
    countGoAnimation = addAnimation(BattleEffectNames::SKILL_COUNT_GO, kMarkZOrder, 0);
    // The count-go animation sits on the badge, whose place comes from the layout, so this has to
    // wait until the badge is assigned.
    if (skillBadge != nullptr) countGoAnimation->setPosition(skillBadge->getPosition());
    reorderIfAny(selectedSprite, kSelectedZ);
    reorderIfAny(shadeSprite, kShadeZ);
    reorderIfAny(sympathizeIcon, kSympathyIconZ);
    slider = SkillSlider::create();
    slider->setVisible(false);
    addChild(slider, kSliderZ);
    // Fading the icon then fades the effects, the badge and the slider along with it.
    setCascadeOpacityEnabled(true);
}

bool BattleLargeIcon::hasReadySkill(const BattleKiv* unit) {
    return unit != nullptr && unit->getMaxCooldown() > 0 && unit->getCooldown() < 1;
}

void BattleLargeIcon::setKiv(BattleKiv* unit) {
    showUnit(unit, unit != nullptr ? unit->createLargeFaceIconSpriteFrame() : nullptr);
    // A maximum cooldown below 1 marks a unit without a skill: it gets no badge and can't count as
    // ready, even though its cooldown may be 0.
    if (unit == nullptr || unit->getMaxCooldown() < 1) {
        setVisibleIfAny(skillBadge, false);
        skillReady = false;
        return;
    }
    if (skillBadge != nullptr) {
        skillBadge->setVisible(true);
        skillBadge->setCoolDownCount(unit->getCooldown());
    }
    skillReady = unit->getCooldown() == 0;
}

bool BattleLargeIcon::setSkillInvokeMode(bool on) {
    // The check reads the unit's present cooldown, not the flag stored by setKiv. With a maximum
    // of 5, a cooldown of 0 passes and 1 fails; a null unit fails too.
    if (!hasReadySkill(getKiv())) return false;
    skillInvokeMode = on;
    if (slider != nullptr) slider->setVisible(on);
    if (skillReadyParticles != nullptr) {
        skillReadyParticles->resetSystem();
        skillReadyParticles->setVisible(true);
    }
    if (skillReadyAnimation != nullptr) {
        skillReadyAnimation->setVisible(true);
        skillReadyAnimation->playSection(kSection, true);
    }
    return true;
}

// An invoke needs the slider to be visible as well, so a circle left in the zone of a hidden
// slider doesn't count.
bool BattleLargeIcon::isSkillInvoked() const {
    return slider != nullptr && slider->isVisible() && slider->isSkillInvoked();
}

void BattleLargeIcon::addSkillSliderPosition(float dy) {
    if (slider != nullptr) slider->addSliderPosition(dy);
}

void BattleLargeIcon::willUseSkill() {
    setVisibleIfAny(countGoAnimation, true);
    setVisibleIfAny(allSetParticles, true);
    setVisibleIfAny(allSetAnimation, true);
}

void BattleLargeIcon::hideSkillReadyEffects() {
    setVisibleIfAny(skillReadyParticles, false);
    setVisibleIfAny(skillReadyAnimation, false);
}

void BattleLargeIcon::hideAllSetEffects() {
    setVisibleIfAny(allSetParticles, false);
    setVisibleIfAny(allSetAnimation, false);
}

bool BattleLargeIcon::allSetShowing() const {
    return (allSetParticles != nullptr && allSetParticles->isVisible()) ||
           (allSetAnimation != nullptr && allSetAnimation->isVisible());
}

void BattleLargeIcon::hideCountGo() {
    if (countGoAnimation == nullptr) return;
    countGoAnimation->setVisible(false);
    if (countGoAnimation->isPlaying()) countGoAnimation->pause();
}

void BattleLargeIcon::setSelectionState(int state) {
    selectionState = state;
    setVisibleIfAny(selectedSprite, false);
    // Leftovers of the previous state go first. Effects that are still justified survive this, so
    // they run on without a jump.
    if (!skillReady) hideSkillReadyEffects();
    if (!skillInvokeMode) hideAllSetEffects();
    switch (state) {
        case Neutral:
            setShade(false);
            hideSkillReadyEffects();
            hideAllSetEffects();
            break;
        case NotChosen:
            setShade(true);
            break;
        case Chosen:
            setVisibleIfAny(selectedSprite, true);
            setShade(false);
            hideAllSetEffects();
            break;
        case ChosenWithSkill:
            setVisibleIfAny(selectedSprite, true);
            setShade(false);
            // With invoke mode on, all-set effects already showing are left running. Otherwise
            // they were hidden above, so they and the count-go animation start from the beginning.
            if (skillReady && !allSetShowing()) {
                if (countGoAnimation != nullptr) {
                    countGoAnimation->setVisible(true);
                    countGoAnimation->playSection(kSection);
                }
                setVisibleIfAny(allSetParticles, true);
                if (allSetAnimation != nullptr) {
                    allSetAnimation->setVisible(true);
                    allSetAnimation->playSection(kSection, true);
                }
            }
            // Leaves before the hideCountGo call below, which would hide the animation just
            // started.
            return;
        default:
            break;
    }
    hideCountGo();
}

// Turning the icon off leaves the animation alone; turning it on plays the animation again from
// its start.
void BattleLargeIcon::setSympathizeIconVisible(bool on) {
    if (on && sympathyAnimation != nullptr) {
        sympathyAnimation->setVisible(true);
        sympathyAnimation->playSection(kSection);
    }
    setVisibleIfAny(sympathizeIcon, on);
}
