/*
 * Turns one chat message into a laid-out speech bubble inside a reusable table cell. The layout
 * first binds the labels and sprites by name; then setChat fills the texts, measures the bubble,
 * adds an invitation card if the message needs one, and places the parts for the player's own side
 * or the other side. The Bubble size passes through these steps and drives the positions as well
 * as the final row height, so measuring and the card must come before any placing.
 */
#include "Classes/Chat/ChatCellNode.h"

#include <algorithm>

#include "Classes/Chat/ChatPartyInvitationNode.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Chat/ChatCellNode";
constexpr const char* kMeasureFont = "fonts/SkipStd-B.ttf";
constexpr const char* kMyBubble = "chat_square.png";
constexpr const char* kMyTail = "chat_triangle.png";
constexpr const char* kOthersBubble = "chat_square2.png";
constexpr const char* kOthersTail = "chat_triangle2.png";
constexpr float kMyTailRotation = 45;
constexpr float kOthersTailRotation = -45;
constexpr float kTailInset = 10;
constexpr float kTailDrop = 8;
constexpr float kBodyInset = 23;
// Twice kBodyInset: 23 on the left and 23 on the right of the text.
constexpr float kMeasurePadding = 46;
constexpr float kNameRise = 25;
const engine::Color4B kShadowColour(0, 0, 0, 64);

}  // namespace

ChatCellNode* ChatCellNode::create() { return engine::create<ChatCellNode>(); }

ChatCellNode::ChatCellNode() {
    members_.add("timeLabel", timeLabel_)
        .add("nameLabel", nameLabel_)
        .add("bodyLabel", bodyLabel_)
        .add("avatarIcon", avatarIcon_)
        .add("boundingBox", boundingBox_)
        .add("chatWindow", chatWindow_)
        .add("chatTriangle", chatTriangle_);
}

bool ChatCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void ChatCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The shadow falls one unit right and down at about a quarter opacity (64 of 255). It belongs
    // to the label, not the message, so it is set once the labels are bound.
    kiv::setShadow(timeLabel_, engine::Size(1, -1), kShadowColour);
    kiv::setShadow(nameLabel_, engine::Size(1, -1), kShadowColour);
}

void ChatCellNode::clearContent() {
    for (engine::Label* label : {timeLabel_, nameLabel_, bodyLabel_}) {
        if (label != nullptr) label->setString("");
    }
}

// The callback goes to the present card and is not kept by the cell, so it has to be handed over
// again after setChat builds another card.
void ChatCellNode::setJoinRoomCallback(std::function<void(int)> callback) {
    if (invitation_ != nullptr) invitation_->setJoinCallback(std::move(callback));
}

// A throwaway label gives the width of the text, while the height comes from bodyLabel_, which
// must therefore already hold the same text. Text narrower than the body label gets a fitted
// bubble: 100 wide gives 146, and 20 wide gives 66, raised to the minimum of 80. Wider text takes
// the full width.
ChatCellNode::Bubble ChatCellNode::measureBubble(const std::string& body, float fullWidth) const {
    engine::Label* measure = engine::Label::createWithSystemFont(body, kMeasureFont, kMeasureFontSize);
    const float textWidth = measure->getContentSize().width;
    const engine::Size bodySize = bodyLabel_->getContentSize();
    const float width = textWidth < bodySize.width ? std::max(textWidth + kMeasurePadding, kMinimumBubbleWidth) : fullWidth;
    return {width, bodySize.height + kBubbleMargin};
}

// Grows the caller's bubble to make room for the card, so it must run after measuring and before
// any part is placed.
void ChatCellNode::addInvitationCard(const kiv::chat::Chat& chat, engine::Ref* owner, Bubble& bubble, float fullWidth) {
    // A reused cell may still carry the card of its previous message; it goes even when the new
    // message is no invitation.
    if (invitation_ != nullptr) {
        invitation_->removeFromParent();
        invitation_ = nullptr;
    }
    if (chat.chatType != kiv::chat::Chat::kTypeRoomInvitation) return;
    invitation_ = dynamic_cast<ChatPartyInvitationNode*>(kiv::createNodeFromCCB(LayoutNames::ChatPartyInvitationNode, owner));
    // Without a card the bubble keeps its measured size and the message shows as plain text.
    if (invitation_ == nullptr) return;
    invitation_->setPartyRoom(chat);
    bubble.height += invitation_->getSize().height;
    bubble.width = fullWidth;
    // Anchored at its top centre, the card hangs down from the point setChat gives it.
    invitation_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    boundingBox_->addChild(invitation_);
}

void ChatCellNode::setChat(const kiv::chat::Chat& chat, engine::Ref* owner) {
    // An empty uuid never counts as already shown, so a message without one is laid out on each
    // call.
    if (!uuid_.empty() && uuid_ == chat.uuid) return;
    uuid_ = chat.uuid;
    if (nameLabel_ == nullptr || bodyLabel_ == nullptr || boundingBox_ == nullptr || timeLabel_ == nullptr ||
        chatWindow_ == nullptr || chatTriangle_ == nullptr || avatarIcon_ == nullptr) {
        return;
    }
    const bool mine = chat.userId == kiv::SaveDataManager::getInstance()->getUserId();
    nameLabel_->setString(chat.userName);
    // The width is the layout's and is written back unchanged below; only the height varies, so
    // reusing the cell does not make it drift.
    const float fullWidth = boundingBox_->getContentSize().width;
    bodyLabel_->setString(chat.body);

    Bubble bubble = measureBubble(chat.body, fullWidth);
    addInvitationCard(chat, owner, bubble, fullWidth);
    avatarIcon_->setSpriteFrame(kiv::getSquareIconSpriteFrame(chat.leaderKivId));

    chatTriangle_->setPosition(engine::Vec2(mine ? fullWidth - kTailInset : kTailInset, bubble.height - kTailDrop));
    avatarIcon_->setVisible(!mine);
    nameLabel_->setVisible(!mine);
    // Must agree with the test in placeOthers. With a full width of 500, a bubble of 380 leaves
    // 120 and gets two lines; one of 381 leaves 119 and gets one line above the bubble.
    const bool twoLines = mine || fullWidth - bubble.width >= kTimeRoom;
    // Set before placing, because placeMine and placeOthers read the time label's size, which
    // depends on its text.
    timeLabel_->setString(kiv::timeToString(static_cast<std::int32_t>(chat.timestamp), twoLines ? kTwoLineTime : kOneLineTime));
    if (mine) {
        placeMine(bubble, fullWidth);
    } else {
        placeOthers(bubble, fullWidth);
    }

    bodyLabel_->setPositionY(bubble.height - kBubbleMargin / 2);
    chatWindow_->setPreferredSize(engine::Size(bubble.width, bubble.height));
    boundingBox_->setContentSize(engine::Size(fullWidth, bubble.height));
    avatarIcon_->setPositionY(bubble.height);
    nameLabel_->setPositionY(bubble.height + kNameRise);
    if (invitation_ != nullptr) {
        // Reads the body's lower edge, so the body must have its final position first; the card
        // then starts right beneath the text.
        invitation_->setPosition(engine::Vec2(bubble.width / 2, bodyLabel_->getBoundingBox().getMinY()));
    }
    // The table row is taller than the bubble by kRowMargin: a body 30 high gives a bubble of 74
    // and a row of 124.
    setContentSize(engine::Size(kCellWidth, bubble.height + kRowMargin));
}

// The bubble is pinned by its bottom right corner and grows leftwards. At a full width of 500, a
// bubble of 146 starts at 354, its text at 377, and the time is placed at 349.
void ChatCellNode::placeMine(const Bubble& bubble, float fullWidth) {
    chatWindow_->setSpriteFrame(kiv::createSpriteFrame(kMyBubble));
    chatTriangle_->setSpriteFrame(kiv::createSpriteFrame(kMyTail));
    chatTriangle_->setRotation(kMyTailRotation);
    chatWindow_->setAnchorPoint(engine::Vec2(1, 0));
    chatWindow_->setPositionX(fullWidth);
    bodyLabel_->setPositionX(fullWidth - bubble.width + kBodyInset);
    timeLabel_->setPosition(engine::Vec2(fullWidth - bubble.width - 5, timeLabel_->getContentSize().height / 2 + 10));
}

// The bubble is pinned at the left edge and grows rightwards, so the time's place depends on what
// is left beside it.
void ChatCellNode::placeOthers(const Bubble& bubble, float fullWidth) {
    chatWindow_->setAnchorPoint(engine::Vec2(0, 0));
    chatWindow_->setPositionX(0);
    bodyLabel_->setPositionX(kBodyInset);
    chatWindow_->setSpriteFrame(kiv::createSpriteFrame(kOthersBubble));
    chatTriangle_->setSpriteFrame(kiv::createSpriteFrame(kOthersTail));
    chatTriangle_->setRotation(kOthersTailRotation);
    if (fullWidth - bubble.width < kTimeRoom) {
        // Too little room beside the bubble: the time moves above it, to the same height as the
        // name.
        timeLabel_->setPosition(engine::Vec2(fullWidth - 15, bubble.height + 25));
    } else {
        timeLabel_->setPosition(engine::Vec2(bubble.width + timeLabel_->getContentSize().width + 5,
                                             timeLabel_->getContentSize().height / 2 + 10));
    }
}
