#pragma once

#include <string>

#include "Classes/Dungeon/DungeonStaminaInfoLayerDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace HomeApi {
class JoinPartyRoom;
}

class MainMenuLayer;

// Joins a party room by its number (layout "DungeonCCB/PartyRoomJoinLayer"): the opener sets
// the room number (and the layout to return to) before showing it; on entering it sends
// /rooms/join behind the activity indicator and opens the party room on the room server the
// answer names. A player short of stamina gets the refill prompt, and a refill opens the room
// the first answer named without asking again. Every refusal is told in a popup whose button
// goes back. Main thread only.
class PartyRoomJoinLayer : public QVLayer, public PopupLayerDelegate, public DungeonStaminaInfoLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/PartyRoomJoinLayer";
    static constexpr int kNoRoomNumber = -1;
    static constexpr PopupTag kNoRoomTag = 1;
    static constexpr int kStaminaPromptZOrder = 10000;
    enum Status {
        kJoined = 1,
        kStaminaShort = -2,
        kNoSuchRoom = -3,
        kBossWave = -4,
        kAdventureOver = -5,
        kMaximumStaminaBelowCost = -6,
    };

    static PartyRoomJoinLayer* create();

    PartyRoomJoinLayer();
    ~PartyRoomJoinLayer() override;
    PartyRoomJoinLayer(const PartyRoomJoinLayer&) = delete;
    PartyRoomJoinLayer& operator=(const PartyRoomJoinLayer&) = delete;

    std::string getPageTitle() override;
    void onEnter() override;

    void setRoomNumber(int roomNumber) { roomNumber_ = roomNumber; }
    int getRoomNumber() const { return roomNumber_; }
    void setBackCCB(const std::string& layoutName) { backLayoutName_ = layoutName; }
    const std::string& getBackCCB() const { return backLayoutName_; }
    HomeApi::JoinPartyRoom* getRequest() const { return request_; }

    void transitionToPartyRoom();
    void goBack();
    void showNeedStaminaRecover();
    void addPopup(const std::string& title, const std::string& body, PopupTag tag);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void onCancelled(DungeonStaminaInfoLayer* prompt) override;
    void onTransitionToShop(DungeonStaminaInfoLayer* prompt) override;
    void onStaminaRecoverSuccess(DungeonStaminaInfoLayer* prompt) override;
    void onStaminaRecoverFailed(DungeonStaminaInfoLayer* prompt) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void answer(int status);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // member from the layout

    int roomNumber_ = kNoRoomNumber;
    std::string backLayoutName_;
    HomeApi::JoinPartyRoom* request_ = nullptr;  // owned
    bool sent_ = false;
};
