/*
 * Shows a looping circle that can be moved up and down, together with a looping arrow. The
 * circle's position is the slider's whole state: addSliderPosition moves it and isSkillInvoked
 * tests whether it lies in the invoke zone.
 */
#include "Classes/Battle/SkillSlider.h"

#include <algorithm>

#include "Classes/BattleEffectNames.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"

namespace {

constexpr const char* kSection = "motion_start";

engine::SamNode* loopingAnimation(const char* file) {
    engine::SamNode* animation = kiv::createSuperAnimNodeFromFile(file, 0);
    animation->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    animation->playSection(kSection, true);
    return animation;
}

}  // namespace

SkillSlider* SkillSlider::create() { return engine::create<SkillSlider>(); }

bool SkillSlider::init() {
    if (!engine::Node::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    circle = loopingAnimation(BattleEffectNames::SKILL_MORTOR_CIRCLE);
    circle->setPosition(kWidth / 2, kHeight / 2);
    addChild(circle);
    arrow = loopingAnimation(BattleEffectNames::SKILL_MOTOR_ARROW);
    arrow->setPosition(kCircleX, 0);
    addChild(arrow);
    return true;
}

void SkillSlider::setVisible(bool visible) {
    // Only a change from hidden to visible returns the circle to the bottom; showing a visible
    // slider again keeps its position.
    if (visible && !isVisible() && circle != nullptr) circle->setPosition(kCircleX, kCircleBottom);
    engine::Node::setVisible(visible);
}

void SkillSlider::addSliderPosition(float dy) {
    if (circle == nullptr) return;
    // Movement beyond a limit is dropped and not stored, so a step back takes effect at once.
    circle->setPositionY(std::clamp(circle->getPositionY() + dy, kCircleBottom, kCircleTop));
}

bool SkillSlider::isSkillInvoked() const {
    return circle != nullptr && invokeZone().containsPoint(circle->getPosition());
}
