/*
 * Fills a table row with a player's scout card and turns touches on it into delegate calls. Nodes
 * are bound by name first; onNodeLoaded then checks the required ones and takes over the touches
 * on the face, so the row is to be filled after loading. A push on the button reaches the delegate
 * through onRequestPushed. A touch on the face starts both a hold and a timer, and longTouch
 * reports the row if the hold still counts when the timer fires.
 */
#include "Classes/Guild/TeamScoutCellNode.h"

#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamScoutCellNodeDelegate.h"
#include "Classes/Scout/FaceHold.h"
#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/SelectorBinding.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

TeamScoutCellNode* TeamScoutCellNode::create() { return engine::create<TeamScoutCellNode>(); }

TeamScoutCellNode::TeamScoutCellNode() {
    members_.add("base", base_)
        .add("nameLabel", nameLabel_)
        .add("powerLabel", powerLabel_)
        .add("lvLabel", lvLabel_)
        .add("infoButton", infoButton_);
    // checkAll is not called on this binder, so a layout without these members loads without
    // complaint and leaves the fields null.
    optionalMembers_.add("commentLabel", commentLabel_)
        .add("teamNameLabel", teamNameLabel_)
        .add("lastLoginLabel", lastLoginLabel_)
        .add("lastLoginSprite", lastLoginSprite_)
        .add("joinButton", joinButton_);
    for (int i = 0; i < ScoutPlayerCard::kConditionCount; ++i) {
        // The layout counts from 1 and the array from 0: index 0 is bound to "cond1".
        optionalMembers_.add("cond" + std::to_string(i + 1), conditionLabels_[i]);
    }
}

bool TeamScoutCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && (members_.assign(memberName, node) || optionalMembers_.assign(memberName, node));
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamScoutCellNode::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<TeamScoutCellNode>(this, name, {{"onRequestPushed", &TeamScoutCellNode::onRequestPushed}});
}

void TeamScoutCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    registerTouchListener();
}

// --- The player -------------------------------------------------------------------------------

void TeamScoutCellNode::setScoutInfo(Player* player, bool scoutEnabled) {
    // A null player leaves the row untouched, so a reused cell goes on showing its former player.
    if (player == nullptr) return;
    ScoutPlayerCard::Members card;
    card.face = infoButton_;
    card.power = powerLabel_;
    card.lv = lvLabel_;
    card.name = nameLabel_;
    card.lastLogin = lastLoginLabel_;
    card.lastLoginSprite = lastLoginSprite_;
    for (int i = 0; i < ScoutPlayerCard::kConditionCount; ++i) card.conditions[i] = conditionLabels_[i];
    ScoutPlayerCard::show(card, *player);
    if (commentLabel_ != nullptr) commentLabel_->setString(player->getComment());
    if (joinButton_ != nullptr) joinButton_->setEnabled(scoutEnabled);
}

void TeamScoutCellNode::setAlreadyScout(bool scouted) {
    if (scouted) {
        // The normal image also serves the disabled state, so a disabled withdraw button looks the
        // same as an enabled one.
        setJoinImages(kCancelImage, kCancelDownImage, kCancelImage);
    } else {
        setJoinImages(kScoutImage, kScoutDownImage, kScoutOffImage);
    }
}

void TeamScoutCellNode::setJoinImages(const char* normal, const char* down, const char* disabled) {
    if (joinButton_ == nullptr) return;
    const std::pair<const char*, engine::Control::State> images[] = {{normal, engine::Control::State::NORMAL},
                                                                     {down, engine::Control::State::HIGHLIGHTED},
                                                                     {disabled, engine::Control::State::DISABLED}};
    for (const auto& [image, state] : images) {
        // An image that yields no frame is passed over, and that state keeps the background it
        // had.
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame(image)) {
            joinButton_->setBackgroundSpriteFrameForState(frame, state);
        }
    }
}

// --- Buttons and the face ---------------------------------------------------------------------

bool TeamScoutCellNode::isButtonContainedInView(engine::Node* button) const {
    return TeamInfoCellNode::isButtonInScrollView(this, button);
}

void TeamScoutCellNode::onRequestPushed(engine::Ref* sender, engine::Control::EventType) {
    // The delegate receives the row and nothing about the action, so it has to know for itself
    // whether the push means scouting or withdrawing.
    if (delegate_ != nullptr && isButtonContainedInView(dynamic_cast<engine::Node*>(sender))) {
        delegate_->onScoutInfoRequestPushed(this);
    }
}

void TeamScoutCellNode::registerTouchListener() { FaceHold::takeOver(this, this, infoButton_, true); }

bool TeamScoutCellNode::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false leaves the touch unclaimed: no timer starts, and its later moves and end are
    // not delivered here.
    if (!hold_.begin(infoButton_, touch)) return false;
    scheduleOnce(schedule_selector(TeamScoutCellNode::longTouch), kLongPressSeconds);
    return true;
}

void TeamScoutCellNode::ccTouchMoved(engine::Touch* touch, engine::Event*) { hold_.move(infoButton_, touch); }

void TeamScoutCellNode::ccTouchEnded(engine::Touch*, engine::Event*) { hold_.end(); }

void TeamScoutCellNode::ccTouchCancelled(engine::Touch*, engine::Event*) { hold_.end(); }

void TeamScoutCellNode::longTouch(float) {
    // Lifting the finger does not unschedule the timer. After a touch released at 0.1 s it still
    // fires at 0.2 s, and expire decides whether the hold counts. It stands first in the condition
    // so that the hold is expired even when there is no delegate.
    if (hold_.expire() && delegate_ != nullptr) delegate_->onScoutInfoDetailPushed(this);
}
