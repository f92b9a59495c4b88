/*
 * Fills and runs the party-invitation card of a chat. The constructor registers its pointers by
 * name, the layout reader then assigns them through onAssignMember, and onNodeLoaded checks the
 * result. setPartyRoom afterwards writes one chat's room into those nodes and keeps the room
 * number, which a press of the join button hands to the callback.
 */
#include "Classes/Chat/ChatPartyInvitationNode.h"

#include <cstdio>

#include "Classes/Chat.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatPartyInvitationNode";

// The result is cut to 31 characters, which is ample for an int: "%06d" turns 42 into "000042".
std::string formatted(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

ChatPartyInvitationNode* ChatPartyInvitationNode::create() { return engine::create<ChatPartyInvitationNode>(); }

ChatPartyInvitationNode::ChatPartyInvitationNode() {
    // Each string must equal the member name the layout passes to onAssignMember, odd spellings
    // included.
    members_.add("guestNode", guestNode_)
        .add("hostFrame", hostFrame_)
        .add("areaNameLabel", areaNameLabel_)
        .add("stageNameLabel", stageNameLabel_)
        .add("diffculityLabel", diffculityLabel_)
        .add("staminaLabel", staminaLabel_)
        .add("ptRoomNoLabel", ptRoomNoLabel_)
        .add("joinButton", joinButton_)
        .add("hardSprite", hardSprite_);
}

bool ChatPartyInvitationNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> ChatPartyInvitationNode::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means that this node has no handler of that name.
    if (target != this || name != "onJoinPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onJoinPushed(sender, event); };
}

void ChatPartyInvitationNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// Nodes the layout did not assign are still null and are skipped, while roomId_ and isHost_ are
// set regardless, so joining and getSize() do not depend on the labels.
void ChatPartyInvitationNode::setPartyRoom(const kiv::chat::Chat& chat) {
    roomId_ = chat.roomId;
    const Dungeon::Stage& stage = chat.stage;
    if (areaNameLabel_ != nullptr) areaNameLabel_->setString(stage.areaName);
    if (stageNameLabel_ != nullptr) stageNameLabel_->setString(stage.name);
    if (diffculityLabel_ != nullptr) diffculityLabel_->setString(formatted("%d", stage.difficulty));
    if (staminaLabel_ != nullptr) staminaLabel_->setString(formatted("%d", stage.stamina));
    if (ptRoomNoLabel_ != nullptr) ptRoomNoLabel_->setString(formatted("%06d", roomId_));
    if (hardSprite_ != nullptr) hardSprite_->setVisible(stage.isHard);
    if (joinButton_ != nullptr) joinButton_->setTag(roomId_);
    isHost_ = chat.userId == kiv::SaveDataManager::getInstance()->getUserId();
    if (hostFrame_ != nullptr) hostFrame_->setVisible(isHost_);
    if (guestNode_ != nullptr) guestNode_->setVisible(!isHost_);
}

// Takes the role as an argument, so a caller can measure either form; without a host frame the
// node's own size is used.
engine::Size ChatPartyInvitationNode::getSize(bool host) const {
    if (host && hostFrame_ != nullptr) return hostFrame_->getContentSize();
    return getContentSize();
}

void ChatPartyInvitationNode::onJoinPushed(engine::Ref*, engine::Control::EventType) {
    if (joinCallback_) joinCallback_(roomId_);
}
