/*
 * Displays stamina in two ways: setStamina puts number and gauge in place at once, while
 * startAnimation plays a timed appearance of the whole node. The gauge does not come from the
 * layout directly; onNodeLoaded makes it from the assigned progress sprite, and until then only
 * the number can change. Node and gauge run separate actions, so each has to be stopped on its own
 * before a restart.
 */
#include "Classes/Battle/BattleStaminaIndicator.h"

#include <cstdio>

#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

// The cast comes before the multiplication, so fractions survive and the product can't overflow an
// int: 3 of 8 gives 37.5, not 37. The result is not clamped; 120 of 100 gives 120.
float staminaPercent(int current, int max) { return max > 0 ? static_cast<float>(current) * 100.0f / max : 0.0f; }

}  // namespace

BattleStaminaIndicator* BattleStaminaIndicator::create() { return engine::create<BattleStaminaIndicator>(); }

void BattleStaminaIndicator::showNumbers(int current, int max) {
    if (staminaLabel == nullptr) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", current, max);
    staminaLabel->setString(text);
}

void BattleStaminaIndicator::setStamina(int current, int max) {
    showNumbers(current, max);
    if (gauge != nullptr) gauge->setPercentage(staminaPercent(current, max));
}

void BattleStaminaIndicator::startAnimation(int current, int max, bool beginner) {
    showNumbers(current, max);
    if (forBeginnerMode != nullptr) forBeginnerMode->setVisible(beginner);
    if (forNormalMode != nullptr) forNormalMode->setVisible(!beginner);
    // Ends a run still in progress, whose closing Hide would otherwise cut the new one short. Show
    // then undoes the Hide of a finished run, and opacity 0 makes the fade start from nothing. The
    // whole run lasts 0.2 + 2.0 + 0.2 = 2.4 s.
    stopAllActions();
    setOpacity(0);
    runAction(engine::Sequence::create(engine::Show::create(), engine::FadeIn::create(kFadeSeconds),
                                       engine::DelayTime::create(kHoldSeconds), engine::FadeOut::create(kFadeSeconds),
                                       engine::Hide::create()));
    if (beginner || gauge == nullptr) return;
    gauge->stopAllActions();
    // The start value is read now, not after the delay. With the gauge at 50, a call with 30 of 40
    // moves it from 50 to 75 between 0.2 s and 0.7 s.
    gauge->runAction(engine::Sequence::create(
        engine::DelayTime::create(kGaugeDelaySeconds),
        engine::ProgressFromTo::create(kGaugeSeconds, gauge->getPercentage(), staminaPercent(current, max))));
}

bool BattleStaminaIndicator::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "progress") return (progress = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "stamina") return (staminaLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "forNormalMode") return (forNormalMode = node) != nullptr;
    if (memberName == "forBeginnerMode") return (forBeginnerMode = node) != nullptr;
    return false;
}

void BattleStaminaIndicator::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(progress, "progress");
    KIV_CHECK_LAYOUT_MEMBER(staminaLabel, "stamina");
    KIV_CHECK_LAYOUT_MEMBER(forNormalMode, "forNormalMode");
    KIV_CHECK_LAYOUT_MEMBER(forBeginnerMode, "forBeginnerMode");
    // Lets the fades, which run on this node, reach the numbers and the gauge below it.
    setCascadeOpacityEnabled(true);
    gauge = kiv::convertSpriteToProgressBar(progress);
}
