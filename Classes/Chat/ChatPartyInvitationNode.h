#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

namespace kiv::chat {
class Chat;
}

// The card of a party-room invitation inside a chat bubble: the stage, its difficulty and
// stamina, the room number in six digits and a join button. The player who posted it sees the
// host's frame instead of the guest's part. Main thread only.
class ChatPartyInvitationNode : public engine::Node,
                                public engine::SelectorResolver,
                                public engine::MemberAssigner,
                                public engine::NodeLoadedListener {
public:
    static ChatPartyInvitationNode* create();
    ChatPartyInvitationNode();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setPartyRoom(const kiv::chat::Chat& chat);
    engine::Size getSize() const { return getSize(isHost_); }
    engine::Size getSize(bool host) const;
    void setJoinCallback(std::function<void(int)> callback) { joinCallback_ = std::move(callback); }
    void onJoinPushed(engine::Ref* sender, engine::Control::EventType event);

    int getRoomId() const { return roomId_; }
    bool isHost() const { return isHost_; }

private:
    kiv::LayoutMemberBinder members_;
    engine::Node* guestNode_ = nullptr;  // members from the layout
    engine::Sprite* hostFrame_ = nullptr;
    engine::Label* areaNameLabel_ = nullptr;
    engine::Label* stageNameLabel_ = nullptr;
    engine::Label* diffculityLabel_ = nullptr;
    engine::Label* staminaLabel_ = nullptr;
    engine::Label* ptRoomNoLabel_ = nullptr;
    engine::ControlButton* joinButton_ = nullptr;
    engine::Sprite* hardSprite_ = nullptr;

    int roomId_ = 0;
    bool isHost_ = false;
    std::function<void(int)> joinCallback_;
};
