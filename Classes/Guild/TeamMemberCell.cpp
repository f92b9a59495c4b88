/*
 * Shows one person as a row, filled from a guild Member or from a Player, and reports what is
 * pressed on it. Different layouts can use the cell with only some of its nodes, so a field may
 * stay null and is tested before use. Buttons and a long press on the face all go through tell(),
 * which hands the cell itself to the delegate. The long press is worked out from the cell's own
 * touch listener, a one-shot timer and the shared flag iconTouching_.
 */
#include "Classes/Guild/TeamMemberCell.h"

#include "Classes/Guild/Member.h"
#include "Classes/Guild/TeamMemberCellDelegate.h"
#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

TeamMemberCell* TeamMemberCell::create() { return engine::create<TeamMemberCell>(); }

TeamMemberCell::TeamMemberCell() {
    // Lists the nodes of all uses of the row, such as ranking, kicking and applications. There is
    // no check after loading that each was found.
    members_.add("name", nameLabel_)
        .add("lv", lvLabel_)
        .add("power", powerLabel_)
        .add("rank", rankLabel_)
        .add("rankingIcon", rankingIcon_)
        .add("lastLogin", lastLoginLabel_)
        .add("lastLoginSprite", lastLoginSprite_)
        .add("leaderMark", leaderMark_)
        .add("comment", commentLabel_)
        .add("faceIconButton", faceIconButton_)
        .add("kickButton", kickButton_)
        .add("changeLeaderButton", changeLeaderButton_)
        .add("acceptButton", acceptButton_)
        .add("denyButton", denyButton_);
}

// --- Layout binding ---------------------------------------------------------------------------

bool TeamMemberCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // A node for another target is turned down without asking the binder.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamMemberCell::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamMemberCell::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onKickPushed", &TeamMemberCell::onKickPushed},
        {"onChangeLeaderPushed", &TeamMemberCell::onChangeLeaderPushed},
        {"onApplyDenyPushed", &TeamMemberCell::onApplyDenyPushed},
        {"onApplyAcceptPushed", &TeamMemberCell::onApplyAcceptPushed},
        {"onIconPushed", &TeamMemberCell::onIconPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) {
            // Copies the member pointer out of the local table, which does not outlive this call;
            // the named capture is needed because C++17 cannot capture a structured binding
            // directly.
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void TeamMemberCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The button serves as a picture only: disabled, it leaves the touch to the listener
    // registered below, which recognizes holding.
    if (faceIconButton_ != nullptr) faceIconButton_->setEnabled(false);
    registerTouchListener();
}

// --- Buttons ----------------------------------------------------------------------------------

void TeamMemberCell::tell(void (TeamMemberCellDelegate::*operation)(TeamMemberCell*)) {
    // The delegate receives the cell, so one delegate can serve many rows and see which was
    // pressed. Without a delegate the press is dropped.
    if (delegate_ != nullptr) (delegate_->*operation)(this);
}

void TeamMemberCell::onKickPushed(engine::Ref*, engine::Control::EventType) { tell(&TeamMemberCellDelegate::onKickPushed); }
void TeamMemberCell::onChangeLeaderPushed(engine::Ref*, engine::Control::EventType) {
    tell(&TeamMemberCellDelegate::onChangeLeaderPushed);
}
void TeamMemberCell::onApplyDenyPushed(engine::Ref*, engine::Control::EventType) {
    tell(&TeamMemberCellDelegate::onApplyDenyPushed);
}
void TeamMemberCell::onApplyAcceptPushed(engine::Ref*, engine::Control::EventType) {
    tell(&TeamMemberCellDelegate::onApplyAcceptPushed);
}
// Ends in the same delegate call as longTouch(), so the delegate does not see which of the two led
// to it.
void TeamMemberCell::onIconPushed(engine::Ref*, engine::Control::EventType) { tell(&TeamMemberCellDelegate::onIconPushed); }

// --- What the row shows -----------------------------------------------------------------------

void TeamMemberCell::setMember(Member* member) {
    // A null member leaves the row as it was rather than emptying it.
    if (member == nullptr) return;
    if (nameLabel_ != nullptr) nameLabel_->setString(member->name);
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(member->lv));
    // The rank needs both its label and its icon; a layout with only one of them is left
    // untouched.
    if (rankLabel_ != nullptr && rankingIcon_ != nullptr) setRank(member->rank);
    if (powerLabel_ != nullptr) powerLabel_->setString(std::to_string(member->power));
    if (leaderMark_ != nullptr) leaderMark_->setVisible(member->getRole() == Member::kRoleLeader);
    if (lastLoginLabel_ != nullptr) setLastLogin(member->lastPlayAt);
    // The comment label is not written here; only setData() fills it.
    showFace(kiv::getSquareIconSpriteFrame(member->avatarKivId));
}

void TeamMemberCell::setData(Player* player) {
    if (player == nullptr) return;
    if (nameLabel_ != nullptr) nameLabel_->setString(player->getName());
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(player->getLv()));
    // This path shows no rank and no leader mark. Clearing both matters when the cell showed a
    // member before.
    if (rankLabel_ != nullptr) rankLabel_->setString("");
    if (powerLabel_ != nullptr) powerLabel_->setString(std::to_string(player->getPower()));
    if (leaderMark_ != nullptr) leaderMark_->setVisible(false);
    if (commentLabel_ != nullptr) commentLabel_->setString(player->getComment());
    setLastLogin(player->getLastLogin());
    showFace(player->getAvatarSpriteFrame());
}

void TeamMemberCell::showFace(engine::SpriteFrame* frame) {
    // A picture that could not be had keeps the previous face.
    if (faceIconButton_ == nullptr || frame == nullptr) return;
    // DISABLED must be among the states, since onNodeLoaded() disables the button and that is the
    // state normally seen.
    for (auto state : {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED,
                       engine::Control::State::DISABLED}) {
        faceIconButton_->setBackgroundSpriteFrameForState(frame, state);
    }
}

void TeamMemberCell::setRank(int rank) {
    // Starting value that stays for rank 3. Rank 1 or 2 replaces it with its own image, and rank 4
    // or more takes the base image with the number written on it.
    const char* image = kRankThirdImage;
    if (rank > 3) {
        image = kRankBaseImage;
    } else if (rank == 1) {
        image = kRankFirstImage;
    } else if (rank == 2) {
        image = kRankSecondImage;
    }
    kiv::changeSpriteImage(rankingIcon_, image);
    if (rankLabel_ != nullptr) {
        // Rank 5 shows "5" over the base image; rank 2 hides the label, whose old text may then
        // stay in it unseen.
        rankLabel_->setVisible(rank > 3);
        if (rank > 3) rankLabel_->setString(std::to_string(rank));
    }
    // The layout or an earlier use may have hidden the icon, so it is shown again.
    if (rankingIcon_ != nullptr) rankingIcon_->setVisible(true);
}

void TeamMemberCell::setLastLogin(long lastLogin) {
    int count = 0;
    std::string image;
    // Splits the time into a number for the label and the name of an image for the sprite beside
    // it; both come back through the arguments.
    Player::getLastLoginData(lastLogin, &count, image);
    if (lastLoginLabel_ != nullptr) lastLoginLabel_->setString(std::to_string(count));
    // Without the sprite the label keeps its place from the layout.
    if (lastLoginSprite_ == nullptr) return;
    // Must precede the positioning, which uses the width of the new image.
    kiv::changeSpriteImage(lastLoginSprite_, image);
    if (lastLoginLabel_ != nullptr) {
        // With the sprite at x 200 and 40 wide, the label goes to 160 minus kLastLoginGap. Being
        // worked out from the sprite and not from the label's old place, it does not drift when
        // the row is filled again.
        lastLoginLabel_->setPositionX(lastLoginSprite_->getPositionX() - lastLoginSprite_->getContentSize().width -
                                      kLastLoginGap);
    }
}

// --- Holding the face -------------------------------------------------------------------------

void TeamMemberCell::registerTouchListener() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies only to touches that ccTouchBegan() claims, so those elsewhere on the row
    // still reach the buttons and whatever lies behind.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return ccTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { ccTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { ccTouchCancelled(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

bool TeamMemberCell::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false lets go of the touch, and no timer is started for it.
    if (faceIconButton_ == nullptr || !faceIconButton_->isVisible() || !kiv::isTouchInside(faceIconButton_, touch)) {
        return false;
    }
    iconTouching_ = true;
    // Lifting the finger does not stop this timer; it only clears iconTouching_, which longTouch()
    // reads when the time is up.
    scheduleOnce(schedule_selector(TeamMemberCell::longTouch), kLongPressSeconds);
    return true;
}

void TeamMemberCell::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    // Leaving the face ends the hold for good: sliding back does not set the flag again, as only a
    // new touch does.
    if (faceIconButton_ == nullptr || !kiv::isTouchInside(faceIconButton_, touch)) iconTouching_ = false;
}

void TeamMemberCell::ccTouchEnded(engine::Touch*, engine::Event*) { iconTouching_ = false; }

// A touch taken away by the system counts as released, so it cannot turn into a long press.
void TeamMemberCell::ccTouchCancelled(engine::Touch*, engine::Event*) { iconTouching_ = false; }

void TeamMemberCell::longTouch(float) {
    // The flag is copied and cleared before the delegate is told, so the hold is already over when
    // its handler runs. A finger lifted before kLongPressSeconds leaves false here and nothing is
    // reported.
    const bool held = iconTouching_;
    iconTouching_ = false;
    if (held) tell(&TeamMemberCellDelegate::onIconPushed);
}
