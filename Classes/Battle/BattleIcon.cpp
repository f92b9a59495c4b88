#include "Classes/Battle/BattleIcon.h"

#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr const char* kSection = "motion_start";

void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

BattleIcon* BattleIcon::create() { return engine::create<BattleIcon>(); }

BattleIcon::~BattleIcon() {
    if (unit != nullptr) unit->release();
}

bool BattleIcon::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "lvLabel") return (lvLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "selectedSprite") return (selectedSprite = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "unSelectedSprite") return (shadeSprite = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "sympathizeIcon") return (sympathizeIcon = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    return false;
}

void BattleIcon::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, lvLabel, "lvLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, selectedSprite, "selectedSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, shadeSprite, "unSelectedSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, sympathizeIcon, "sympathizeIcon");
    allSetParticles = addParticle(BattleEffectNames::SKILL_ALLSET_FELLOW_P_PARTICLE, kAllSetZOrder);
    combinationMark = addAnimation(BattleEffectNames::RENKEI_PARTNER_FRIEND, kMarkZOrder, 0);
    sympathyAnimation = addAnimation(BattleEffectNames::YELL, kMarkZOrder, kSympathySectionId);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

engine::Vec2 BattleIcon::centre() const {
    const engine::Size size = getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

engine::SamNode* BattleIcon::addAnimation(const std::string& file, int zOrder, int sectionId) {
    engine::SamNode* animation = kiv::createSuperAnimNodeFromFile(file, sectionId, this);
    animation->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    animation->setPosition(centre());
    animation->setVisible(false);
    addChild(animation, zOrder);
    return animation;
}

engine::ParticleSystem* BattleIcon::addParticle(const std::string& file, int zOrder) {
    engine::ParticleSystem* particles = kiv::createParticleFromFile(file);
    particles->setPosition(centre());
    particles->setVisible(false);
    addChild(particles, zOrder);
    return particles;
}

void BattleIcon::setKiv(BattleKiv* shown) {
    showUnit(shown, shown != nullptr ? shown->createFaceIconSpriteFrame() : nullptr);
}

void BattleIcon::showUnit(BattleKiv* shown, engine::SpriteFrame* face) {
    if (shown != nullptr) shown->retain();
    if (unit != nullptr) unit->release();
    unit = shown;
    if (face != nullptr) {
        setSpriteFrame(face);
    } else {
        setTexture(nullptr);
    }
    if (lvLabel != nullptr) lvLabel->setString(shown != nullptr ? shown->getLvStringMixed() : "");
}

void BattleIcon::setShade(bool on) {
    if (shadeSprite == nullptr) return;
    shadeSprite->setVisible(on);
    shadeSprite->setOpacity(kShadeOpacity);
}

void BattleIcon::setSelect(bool selected, bool withSkill) {
    setVisibleIfAny(selectedSprite, selected);
    setShade(!selected);
    setVisibleIfAny(allSetParticles, withSkill);
}

void BattleIcon::hideSelectedSprite() { setVisibleIfAny(selectedSprite, false); }

void BattleIcon::forceSkillParticles() { setVisibleIfAny(allSetParticles, true); }

void BattleIcon::setCombinationMarkVisible(bool on) {
    if (combinationMark == nullptr) return;
    combinationMark->setVisible(on);
    if (on) {
        combinationMark->playSection(kSection, true);
    } else {
        combinationMark->pause();
    }
}

void BattleIcon::setSympathizeIconVisible(bool on) {
    if (on) {
        kiv::playSoundEffect(SoundNames::SE_ALE_ALL, false);
        if (sympathyAnimation != nullptr) {
            sympathyAnimation->setVisible(true);
            sympathyAnimation->playSection(kSection);
        }
    }
    setVisibleIfAny(sympathizeIcon, on);
}

void BattleIcon::onSectionEnd(int id, const std::string&) {
    if (id != kSympathySectionId) return;
    if (sympathyAnimation != nullptr) sympathyAnimation->pause();
    setVisibleIfAny(sympathizeIcon, true);
}

void BattleIcon::onTimeEvent(int, const std::string&, int) {}

void BattleIcon::showBuffEffect(BattleKivBuff::BuffType type) {
    if ((type & BattleKivBuff::Attack) == 0) return;
    auto* effect = kiv::battle::OneShotAnimation::create(BattleEffectNames::PC_ATTACK_UP);
    if (effect == nullptr) return;
    effect->setPosition(20, getContentSize().height - 20);
    addChild(effect, kBuffEffectZOrder);
    effect->play();
}
