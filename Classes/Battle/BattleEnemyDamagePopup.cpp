/*
 * Shows a number in a label bound by the layout and can count it up or down frame by frame. The
 * caller sets start, end and duration once the node is loaded, since onNodeLoaded resets them, and
 * then calls startCounting. That schedules updateNumber, which asks NumberCount for the value at
 * the elapsed time and unschedules itself when the count is finished.
 */
#include "Classes/Battle/BattleEnemyDamagePopup.h"

#include "Classes/Battle/NumberCount.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"

BattleEnemyDamagePopup* BattleEnemyDamagePopup::create() { return engine::create<BattleEnemyDamagePopup>(); }

bool BattleEnemyDamagePopup::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "countableLabel") return false;
    return (countableLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
}

void BattleEnemyDamagePopup::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(countableLabel, "countableLabel");
    numberFormat = "%d";
    endCount = 0;
    startCount = 0;
    duration = 0;
    elapsed = 0;
    lastShown = 0;
}

void BattleEnemyDamagePopup::setFntFile(const std::string& fontFile) {
    if (countableLabel == nullptr) return;
    // The label is initialised again in place, so its current text is passed back in to be kept.
    countableLabel->initWithBitmapFont(fontFile, countableLabel->getString(), engine::TextHAlignment::LEFT, 0);
}

void BattleEnemyDamagePopup::setString(const std::string& text) {
    if (countableLabel != nullptr) countableLabel->setString(text);
}

void BattleEnemyDamagePopup::setNumber(int number) { setString(kiv::battle::NumberCount::format(numberFormat, number)); }

void BattleEnemyDamagePopup::normalAnimation() { runTimeline("normal"); }

void BattleEnemyDamagePopup::upAnimation() { runTimeline("up"); }

void BattleEnemyDamagePopup::downAnimation() { runTimeline("down"); }

void BattleEnemyDamagePopup::runTimeline(const char* name) {
    // The timelines belong to the animation manager held as this node's user object; without one
    // the call does nothing.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(name);
    }
}

void BattleEnemyDamagePopup::startCounting() {
    elapsed = 0;
    schedule([this](float dt) { updateNumber(dt); }, kUpdateKey);
}

void BattleEnemyDamagePopup::updateNumber(float frameTime) {
    elapsed += frameTime;
    const kiv::battle::NumberCount count = kiv::battle::NumberCount::at(startCount, endCount, elapsed, duration);
    // Stops before the comparison below, so a count whose last number is already on screen still
    // ends.
    if (count.finished) unschedule(kUpdateKey);
    if (count.number == lastShown) return;
    setNumber(count.number);
    lastShown = count.number;
}
