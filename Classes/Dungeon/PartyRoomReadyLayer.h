#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/Dungeon/PartyRoomData.h"
#include "Classes/Dungeon/PartyRoomDelegate.h"
#include "Classes/Dungeon/PartyRoomInvitationPopupDelegate.h"
#include "Classes/Dungeon/PartyRoomPlayerNodeDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class MainMenuLayer;
class MainStatusBar;
class PartyDeckSelectLayer;
class PartyRoomNode;
class PartyRoomWsWrapper;
class StageNameSprite;

// The party room (layout "DungeonCCB/PartyRoomReadyLayer"): up to four players gather on the
// room server the game server named, change their decks, declare ready, and the host starts the
// battle, which every member enters when the server says "go". The screen keeps one connection
// to the room server for its whole life, also while its deck change screen is pushed above it;
// once it has started to move away (to the deck change, back or into the battle) no further move
// happens until it is entered again. Main thread only.
class PartyRoomReadyLayer : public QVLayer,
                            public PartyRoomPlayerNodeDelegate,
                            public PartyRoomDelegate,
                            public PopupLayerDelegate,
                            public PartyRoomInvitationPopupDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/PartyRoomReadyLayer";
    static constexpr PopupTag kConfirmTag = 1;
    static constexpr PopupTag kDissolvedTag = 2;
    static constexpr PopupTag kLeaveTag = 3;
    static constexpr int kTopZOrder = 2147483647;
    static constexpr float kBattleFadeSeconds = 0.3f;
    static constexpr const char* kConnectionLostBody = "通信に失敗しました。\nパーティーから退室します。";
    static constexpr const char* kDissolvedBody = "パーティーが解散されました";
    static constexpr const char* kEventEndedTitle = "エラー";
    static constexpr const char* kEventEndedBody = "このイベントはすでに終了しています。\nステージ選択からやりなおしてください。";
    static constexpr const char* kMembersFullBody = "すでにパーティーメンバーが\n4人います。";

    static PartyRoomReadyLayer* create();
    // Reads the layout and gives the screen the room; null when the layout does not yield a
    // PartyRoomReadyLayer.
    static PartyRoomReadyLayer* create(int roomNumber, const std::string& roomServer);

    PartyRoomReadyLayer();
    ~PartyRoomReadyLayer() override;
    PartyRoomReadyLayer(const PartyRoomReadyLayer&) = delete;
    PartyRoomReadyLayer& operator=(const PartyRoomReadyLayer&) = delete;

    bool init() override;
    std::string getPageTitle() override;
    void onEnter() override;
    // The back key does nothing here.
    void registerBackKeyListener() override;

    void setPartyRoom(int roomNumber, const std::string& roomServer);
    int getRoomNumber() const { return room_.roomNumber; }
    const std::string& getRoomServer() const { return room_.roomServer; }
    const PartyRoomData& getRoom() const { return room_; }
    PartyRoomWsWrapper* getClient() const { return client_; }
    void setBackCCB(const std::string& layoutName);
    const std::string& getBackCCB() const { return backLayoutName_; }
    void setLobiVisible(bool visible);
    bool isLobiVisible() const { return lobiVisible_; }

    void updateRoom();
    void goToBattle(const std::string& battleServer, const std::string& battleId, int initializeType);
    void transitionBack();
    void connectionErrorDialog(const std::string& body);

    void onGoPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onLobiPushed(engine::Ref* sender, engine::Control::EventType event);

    void openChangeDeck(PartyRoomNode* node) override;
    void openInvitePop(PartyRoomNode* node) override;
    void openMemberDeckPop(PartyRoomNode* node) override;

    void onOpenPartyRoom() override;
    void onMessagePartyRoom(const std::string& event, const rapidjson::Document& document) override;
    void onErrorPartyRoom(int code) override;
    void onClosePartyRoom() override;

    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void onInvitationPostSuccess() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void handleGo(const rapidjson::Document& document);
    void deferGo(const rapidjson::Document& document);
    void handleDeferredGo();
    void sendReady();
    void showConfirmation();
    void addTopPopup(const std::string& title, const std::string& body, PopupTag tag);
    void pushDeckScreen();
    void redrawMenus();
    int slotOf(const PartyRoomNode* node) const;

    kiv::LayoutMemberBinder members_;
    StageNameSprite* stageNameSprite_ = nullptr;  // members from the layout
    engine::ControlButton* lobiButton_ = nullptr;
    engine::ControlButton* hostGoButton_ = nullptr;
    engine::ControlButton* hostCancelButton_ = nullptr;
    engine::ControlButton* raidCancelButton_ = nullptr;
    engine::ControlButton* guestGoButton_ = nullptr;
    engine::ControlButton* guestCancelButton_ = nullptr;
    engine::Label* bmNoLabel_ = nullptr;
    std::array<PartyRoomNode*, PartyRoomData::kMaxMembers> roomNodes_{};
    engine::Node* menuHost_ = nullptr;
    engine::Node* menuGuest_ = nullptr;
    engine::Node* menuEntry_ = nullptr;
    MainMenuLayer* mainMenu_ = nullptr;
    MainStatusBar* mainStatus_ = nullptr;

    std::string backLayoutName_;
    bool lobiVisible_ = true;
    PartyRoomData room_;
    PartyRoomWsWrapper* client_ = nullptr;  // owned
    bool leaving_ = false;
    PartyDeckSelectLayer* deckScreen_ = nullptr;  // retained by its scene while pushed
    // A "go" that came while the deck screen was open, as JSON text; empty when none.
    std::string deferredGo_;
    // The connection-error dialog came while the deck screen was open: the room does not
    // connect again when entered, and the dialog's button leaves.
    bool connectionLost_ = false;
};
