/*
 * Fills a player card from its layout members and turns a long press on the face into a delegate
 * call. Once the layout is loaded, the card takes over touches from the face button. A touch that
 * hold_ accepts starts a timer, later touch events update hold_, and when the timer fires hold_
 * decides whether the press still counts.
 */
#include "Classes/Scout/ScoutConfirmCell.h"

#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/Scout/FaceHold.h"
#include "Classes/Scout/ScoutConfirmCellDelegate.h"
#include "Classes/Scout/ScoutPlayerCard.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

ScoutConfirmCell* ScoutConfirmCell::create() { return engine::create<ScoutConfirmCell>(); }

ScoutConfirmCell::ScoutConfirmCell() {
    members_.add("base", base_)
        .add("powerLabel", powerLabel_)
        .add("lvLabel", lvLabel_)
        .add("nameLabel", nameLabel_)
        .add("infoButton", infoButton_);
    // Kept in a second binder, which checkAll() is not run on, so a layout may leave these out.
    optionalMembers_.add("lastLoginLabel", lastLoginLabel_).add("lastLoginSprite", lastLoginSprite_);
    // Layout names count from 1 and the array from 0: "cond1" fills conditionLabels_[0] and
    // "cond4" fills conditionLabels_[3].
    for (int i = 0; i < kConditionCount; ++i) optionalMembers_.add("cond" + std::to_string(i + 1), conditionLabels_[i]);
}

bool ScoutConfirmCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && (members_.assign(memberName, node) || optionalMembers_.assign(memberName, node));
}

void ScoutConfirmCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Has to wait until the layout is loaded, because it needs infoButton_.
    registerTouchListener();
}

// --- The card ---------------------------------------------------------------------------------

void ScoutConfirmCell::setScoutInfo(Player* player, bool) {
    // Without a player the card keeps what it showed before.
    if (player == nullptr) return;
    ScoutPlayerCard::Members card;
    card.face = infoButton_;
    card.power = powerLabel_;
    card.lv = lvLabel_;
    card.name = nameLabel_;
    card.lastLogin = lastLoginLabel_;
    card.lastLoginSprite = lastLoginSprite_;
    for (int i = 0; i < kConditionCount; ++i) card.conditions[i] = conditionLabels_[i];
    ScoutPlayerCard::show(card, *player);
}

// --- Long press on the face -------------------------------------------------------------------

void ScoutConfirmCell::registerTouchListener() { FaceHold::takeOver(this, this, infoButton_, false); }

bool ScoutConfirmCell::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false leaves the touch to others, and no timer is started.
    if (!hold_.begin(infoButton_, touch)) return false;
    scheduleOnce(schedule_selector(ScoutConfirmCell::longTouch), kLongPressSeconds);
    return true;
}

void ScoutConfirmCell::ccTouchMoved(engine::Touch* touch, engine::Event*) { hold_.move(infoButton_, touch); }

void ScoutConfirmCell::ccTouchEnded(engine::Touch*, engine::Event*) { hold_.end(); }

void ScoutConfirmCell::ccTouchCancelled(engine::Touch*, engine::Event*) { hold_.end(); }

void ScoutConfirmCell::longTouch(float) {
    // Lifting the finger does not unschedule the timer, so this can run after the touch has ended;
    // expire() is what tells a lasting press from a finished one.
    if (hold_.expire() && delegate_ != nullptr) delegate_->onScoutConfirmCellLongPressed(this);
}
