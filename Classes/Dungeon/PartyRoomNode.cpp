/*
 * Draws one slot of the party room and passes its touches on to the delegate. The layout reader
 * binds the children by name, then onNodeLoaded checks them and starts listening for touches on
 * the face. The room screen redraws a slot with setPartyRoomMember, which hides both looks, picks
 * one and leaves the readiness mark to showStatus. Buttons and the long touch hand this node
 * itself to the delegate, which has to work out the slot from it.
 */
#include "Classes/Dungeon/PartyRoomNode.h"

#include <string>

#include "Classes/Dungeon/PartyRoomPlayerNodeDelegate.h"
#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// Names the timer so that disarmLongTouch can cancel exactly what armLongTouch scheduled.
constexpr const char* kLongTouchKey = "partyRoomLongTouch";

// Accepts null, so a child that the layout lacks is skipped instead of crashing the redraw.
void show(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

PartyRoomNode* PartyRoomNode::create() { return engine::create<PartyRoomNode>(); }

PartyRoomNode::PartyRoomNode() {
    members_.add("frameSelected", frameSelected_)
        .add("avatarIcon", avatarIcon_)
        .add("teamIcon", teamIcon_)
        .add("readyStateImg", readyStateImg_)
        .add("nameLabel", nameLabel_)
        .add("lvLabel", lvLabel_)
        .add("powerLabel", powerLabel_)
        .add("inviteStateLabel", inviteStateLabel_)
        .add("deckSelectButton", deckSelectButton_)
        .add("memberNode", memberNode_)
        .add("noneNode", noneNode_)
        .add("inviteNode", inviteNode_);
}

bool PartyRoomNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> PartyRoomNode::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<PartyRoomNode>(this, name,
                                              {{"onInvitePushed", &PartyRoomNode::onInvitePushed},
                                               {"onDeckSelectPushed", &PartyRoomNode::onDeckSelectPushed}});
}

void PartyRoomNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    listenForLongTouch();
}

void PartyRoomNode::setEmpty() {
    show(memberNode_, false);
    show(noneNode_, false);
}

// A userId of 0 marks a free slot: the host gets the invite node there, a guest gets the state
// label in its place. Any other id fills the member look, with the frame lit when the id is the
// player's own.
void PartyRoomNode::setPartyRoomMember(const PartyRoomData::Member& member, bool ownIsHost) {
    setEmpty();
    if (member.userId == 0) {
        show(noneNode_, true);
        show(inviteNode_, ownIsHost);
        show(inviteStateLabel_, !ownIsHost);
        return;
    }
    const bool isMe = member.userId == kiv::SaveDataManager::getInstance()->getUserId();
    show(memberNode_, true);
    show(frameSelected_, isMe);
    if (nameLabel_ != nullptr) nameLabel_->setString(member.name);
    if (powerLabel_ != nullptr) powerLabel_->setString(std::to_string(member.power));
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(member.level));
    if (avatarIcon_ != nullptr) {
        // Without a frame for this leader the sprite keeps the face it had before.
        if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(member.leaderKivId)) avatarIcon_->setSpriteFrame(face);
    }
    if (teamIcon_ != nullptr) {
        // The player's own slot carries no guild mark; for the others isMyTeam picks between the
        // two icons.
        teamIcon_->setVisible(!isMe);
        if (!isMe) kiv::changeSpriteImage(teamIcon_, member.isMyTeam ? kOwnGuildIcon : kOtherGuildIcon);
    }
    showStatus(member.status, isMe);
}

// Status 0 looks different by owner: the player's own slot offers the deck button and hides the
// image, another member's slot shows the preparing image and no button. With 1 or 2 the image
// shows for everyone and the deck button goes away, so a deck can be changed only while preparing.
void PartyRoomNode::showStatus(int status, bool isMe) {
    const char* image = nullptr;
    bool imageShown = true;
    bool buttonShown = false;
    switch (status) {
        case 0:
            image = kPreparingImage;
            imageShown = !isMe;
            buttonShown = isMe;
            break;
        case 1:
            image = kReadyImage;
            break;
        case 2:
            image = kInBattleImage;
            break;
        default:
            // An unknown status leaves the button and the image as the last redraw set them.
            return;
    }
    show(deckSelectButton_, buttonShown);
    if (readyStateImg_ == nullptr) return;
    readyStateImg_->setVisible(imageShown);
    kiv::changeSpriteImage(readyStateImg_, image);
}

void PartyRoomNode::onInvitePushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->openInvitePop(this);
}

void PartyRoomNode::onDeckSelectPushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->openChangeDeck(this);
}

// --- The long touch on the face -----------------------------------------------------------------

void PartyRoomNode::listenForLongTouch() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The listener is attached to the face, so without that sprite there is nothing to listen on.
    if (listener == nullptr || avatarIcon_ == nullptr) return;
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Returning false declines the touch, so no move or end follows for it. A free slot
        // declines because its member look is hidden.
        if (memberNode_ == nullptr || !memberNode_->isVisible() || !kiv::isTouchInside(avatarIcon_, touch)) return false;
        armLongTouch();
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Sliding off the face cancels the hold, and sliding back does not restart it; a new touch
        // is needed.
        if (!kiv::isTouchInside(avatarIcon_, touch)) disarmLongTouch();
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { disarmLongTouch(); };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { disarmLongTouch(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, avatarIcon_);
}

// Drops a pending timer first, so a second touch starts its own full wait. A finger lifted after
// 0.1 s disarms in time and reports nothing; one held for 0.2 s reports once.
void PartyRoomNode::armLongTouch() {
    disarmLongTouch();
    longTouchArmed_ = true;
    scheduleOnce(
        [this](float) {
            // Cleared before the delegate is called, so lifting the finger afterwards finds
            // nothing to cancel.
            longTouchArmed_ = false;
            if (delegate_ != nullptr) delegate_->openMemberDeckPop(this);
        },
        kLongTouchSeconds, kLongTouchKey);
}

void PartyRoomNode::disarmLongTouch() {
    if (!longTouchArmed_) return;
    longTouchArmed_ = false;
    unschedule(kLongTouchKey);
}

// Leaving the scene ends a hold in progress, so the delegate gets no profile request from a slot
// that is off screen.
void PartyRoomNode::onExit() {
    disarmLongTouch();
    engine::Node::onExit();
}
