#pragma once

#include <functional>
#include <string>

#include "Classes/Dungeon/PartyRoomData.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
class Label;
}  // namespace engine

class PartyRoomInvitationPopupDelegate;

// The party invitation (layout "DungeonCCB/PartyRoomInvitationPopup") over the party room: a
// short message (17 characters at most, one line) posted to the guild chat as an invitation to
// the room, the room number that copies the invitation text, and the community group's page.
// Empty or forbidden messages are refused and the popup stays. It swallows every touch while
// shown. Main thread only.
class PartyRoomInvitationPopup : public QVLayer, public engine::EditBoxDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/PartyRoomInvitationPopup";
    static constexpr int kMaxMessageLength = 17;
    static constexpr const char* kDefaultMessage = "みんなで冒険しよう！";
    static constexpr const char* kEmptyMessageBody = "招待メッセージが入力されていません。";
    static constexpr const char* kForbiddenMessageBody = "招待メッセージにNGワードが含まれています。";

    static PartyRoomInvitationPopup* create();
    // Reads the layout with a copy of the room; null when the layout does not yield the popup.
    static PartyRoomInvitationPopup* createInvitationPopup(PartyRoomData room,
                                                           PartyRoomInvitationPopupDelegate* delegate);

    PartyRoomInvitationPopup();

    void onEnter() override;
    const PartyRoomData& getRoom() const { return room_; }
    engine::EditBox* getEditBox() const { return editBox_; }

    void onCloseButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onInviteButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onInvitationLobiPushed(engine::Ref* sender, engine::Control::EventType event);

    void editBoxReturn(engine::EditBox* box) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    static constexpr float kFontSize = 18;

    void createEditBox();
    void swallowTouches();
    void close();

    kiv::LayoutMemberBinder members_;
    engine::Node* textBackground_ = nullptr;  // members from the layout
    engine::Label* bmNoLabel_ = nullptr;
    engine::EditBox* editBox_ = nullptr;  // owned by the node tree

    PartyRoomData room_;
    PartyRoomInvitationPopupDelegate* delegate_ = nullptr;  // not owned
    bool closing_ = false;
};
