#pragma once

#include <functional>
#include <string>

#include "Classes/Chat.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class ChatPartyInvitationNode;

// One message of the chat window as a speech bubble: the local player's own on the right
// without face or name, another player's on the left under their face and name, with the time
// beside the bubble on two lines when there is room, else on one line above it. A room invitation
// carries a card inside the bubble. Setting the message the cell already shows does nothing.
// Main thread only.
class ChatCellNode : public engine::TableViewCell,
                     public engine::MemberAssigner,
                     public engine::NodeLoadedListener {
public:
    static constexpr float kMeasureFontSize = 20;
    static constexpr float kRowMargin = 50;
    static constexpr float kBubbleMargin = 44;
    static constexpr float kMinimumBubbleWidth = 80;
    static constexpr float kTimeRoom = 120;
    static constexpr float kCellWidth = 640;
    static constexpr const char* kTwoLineTime = "%m/%d\n%H:%M";
    static constexpr const char* kOneLineTime = "%m/%d　%H:%M";

    static ChatCellNode* create();
    ChatCellNode();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // The owner receives the invitation card's handlers; may be null.
    void setChat(const kiv::chat::Chat& chat, engine::Ref* owner);
    void clearContent();
    // Handed to the invitation card; a cell without one ignores it.
    void setJoinRoomCallback(std::function<void(int)> callback);

    const std::string& getUuid() const { return uuid_; }
    ChatPartyInvitationNode* getInvitationCard() const { return invitation_; }

private:
    struct Bubble {
        float width;
        float height;
    };
    Bubble measureBubble(const std::string& body, float fullWidth) const;
    void addInvitationCard(const kiv::chat::Chat& chat, engine::Ref* owner, Bubble& bubble, float fullWidth);
    void placeMine(const Bubble& bubble, float fullWidth);
    void placeOthers(const Bubble& bubble, float fullWidth);

    kiv::LayoutMemberBinder members_;
    engine::Label* timeLabel_ = nullptr;  // members from the layout
    engine::Label* nameLabel_ = nullptr;
    engine::Label* bodyLabel_ = nullptr;
    engine::Sprite* avatarIcon_ = nullptr;
    engine::Node* boundingBox_ = nullptr;
    engine::Scale9Sprite* chatWindow_ = nullptr;
    engine::Sprite* chatTriangle_ = nullptr;
    ChatPartyInvitationNode* invitation_ = nullptr;  // a child of the bounding box, when shown
    std::string uuid_;
};
