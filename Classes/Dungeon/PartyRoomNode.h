#pragma once

#include <functional>
#include <string>

#include "Classes/Dungeon/PartyRoomData.h"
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

class PartyRoomPlayerNodeDelegate;

// One member slot of the party room (layout "DungeonCCB/PartyRoomNode"): a member with name,
// level, power, leader face, guild mark and readiness, or an empty slot that invites (for the
// host). Holding the face for 0.2 s reports the member's profile. Main thread only.
class PartyRoomNode : public engine::Node,
                      public engine::SelectorResolver,
                      public engine::MemberAssigner,
                      public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/PartyRoomNode";
    static constexpr float kLongTouchSeconds = 0.2f;
    static constexpr const char* kOwnGuildIcon = "Battle/images/TeamIcon01.png";
    static constexpr const char* kOtherGuildIcon = "Battle/images/TeamIcon02.png";
    static constexpr const char* kPreparingImage = "DungeonCCB/images/partyRoom/txt_get_ready.png";
    static constexpr const char* kReadyImage = "DungeonCCB/images/partyRoom/txt_readiness.png";
    static constexpr const char* kInBattleImage = "DungeonCCB/images/partyRoom/txt_inbattle.png";

    static PartyRoomNode* create();


    // Not owned.
    void setDelegate(PartyRoomPlayerNodeDelegate* delegate) { delegate_ = delegate; }
    // Hides both looks; setPartyRoomMember shows one.
    void setEmpty();
    void setPartyRoomMember(const PartyRoomData::Member& member, bool ownIsHost);

    void onInvitePushed(engine::Ref* sender, engine::Control::EventType event);
    void onDeckSelectPushed(engine::Ref* sender, engine::Control::EventType event);

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onExit() override;

    PartyRoomNode();

private:
    void listenForLongTouch();
    void armLongTouch();
    void disarmLongTouch();
    void showStatus(int status, bool isMe);

    kiv::LayoutMemberBinder members_;
    engine::Sprite* frameSelected_ = nullptr;  // members from the layout
    engine::Sprite* avatarIcon_ = nullptr;
    engine::Sprite* teamIcon_ = nullptr;
    engine::Sprite* readyStateImg_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Label* powerLabel_ = nullptr;
    engine::Label* inviteStateLabel_ = nullptr;
    engine::ControlButton* deckSelectButton_ = nullptr;
    engine::Node* memberNode_ = nullptr;
    engine::Node* noneNode_ = nullptr;
    engine::Node* inviteNode_ = nullptr;

    PartyRoomPlayerNodeDelegate* delegate_ = nullptr;  // not owned
    bool longTouchArmed_ = false;
};
