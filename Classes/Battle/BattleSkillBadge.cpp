/*
 * Shows a skill's cooldown and swaps the number in the middle of an animation.
 * invokeCountAnimation stores both counts, shows the first and starts the layout's timeline. The
 * timeline calls back by name through onResolveCallFunc, and coolDownChangeAnimation then shows
 * the second.
 */
#include "Classes/Battle/BattleSkillBadge.h"

#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

BattleSkillBadge* BattleSkillBadge::create() { return engine::create<BattleSkillBadge>(); }

void BattleSkillBadge::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, cooldownLabel, "cooldownLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, badgeSprite, "badgeSprite");
}

bool BattleSkillBadge::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "cooldownLabel") return (cooldownLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "badgeSprite") return (badgeSprite = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    return false;
}

std::function<void(engine::Ref*)> BattleSkillBadge::onResolveMenuSelector(engine::Ref*, const std::string&) {
    // The badge has no buttons, so each name resolves to an empty function.
    return {};
}

std::function<void(engine::Node*)> BattleSkillBadge::onResolveCallFunc(engine::Ref* target, const std::string& name) {
    if (target != this || name != "coolDownChangeAnimation") return {};
    return [this](engine::Node*) { coolDownChangeAnimation(); };
}

std::function<void(engine::Ref*, engine::Control::EventType)> BattleSkillBadge::onResolveControlSelector(
    engine::Ref*, const std::string&) {
    return {};
}

void BattleSkillBadge::setCoolDownCount(int count) {
    // Exactly 0 reads "OK"; other values, negative ones included, are printed as numbers.
    if (cooldownLabel != nullptr) cooldownLabel->setString(count == 0 ? "OK" : std::to_string(count));
}

void BattleSkillBadge::invokeCountAnimation(int from, int to) {
    countFrom = from;
    // Stored before the timeline starts, because its callback reads it.
    countTo = to;
    setCoolDownCount(from);
    // The timeline player is looked up in the node's user object; without one, `from` stays on
    // show.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(kCountDownTimeline);
    }
}

// After invokeCountAnimation(1, 0) the label changes from "1" to "OK" here.
void BattleSkillBadge::coolDownChangeAnimation() { setCoolDownCount(countTo); }
