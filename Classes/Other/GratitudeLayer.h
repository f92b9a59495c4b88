#pragma once

#include <array>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "engine/base/Size.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class ControlButton;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Sprite;
class Touch;
}  // namespace engine

namespace HomeApi {
class TeamMembers;
class Thanks;
}  // namespace HomeApi

class MainMenuLayer;
class Member;
class Team;
class TeamMembersTableView;

// The gratitude gifts (layout "OthersCCB/GratitudeLayer"): one of five gift units chosen by a
// touch, a guild mate chosen in the looping member strip (the player's own tile left out), and
// the gift sent after a confirmation; the server keeps the limits and its verdict is shown.
// Main thread only.
class GratitudeLayer : public QVLayer,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate,
                       public PopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/GratitudeLayer";
    static constexpr std::array<int, 5> GIFT_KIV_IDS = {288, 289, 290, 291, 292};
    static constexpr int NUM_GIFTS = static_cast<int>(GIFT_KIV_IDS.size());
    static constexpr float CELL_SIZE_WIDTH = 120;
    static constexpr float CELL_SIZE_HEIGHT = 336;
    static constexpr int TEAM_MEMBER_API_CACHE_TIME = 100;
    static constexpr int MAX_GIFTS_FOR_SINGLE_LINE = 4;
    static constexpr const char* TITLE = "感謝";
    // The strip repeats its slots this many times and opens this many rounds in.
    static constexpr int kRounds = 128;
    static constexpr int kFirstRoundShown = 50;
    static constexpr int kShortestRound = 5;
    static constexpr int kFullRoundMembers = 6;

    static GratitudeLayer* create();
    GratitudeLayer();
    ~GratitudeLayer() override;

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;

    void loadTeamData();
    void updateTeamData();
    void updateMyIndexInTeam();
    void teamMembersCompleted(int status);
    void closeIfValidateFail();
    int loopCount() const;
    // The member a strip slot shows, or null for an empty tile.
    Member* getTeamMember(int slot) const;
    Member* getSelectedMember() const;
    std::string getSelectedKivName() const;
    void addGiftsToFrame();
    void updateSelectedGift();
    void updateMessage();
    void showPopup(bool shown);
    int getSelectedGift() const { return selectedGift_; }
    int getCentreSlot() const { return centreSlot_; }
    int getMyIndex() const { return myIndex_; }
    engine::Sprite* getGiftIcon(int gift) const { return giftIcons_[static_cast<std::size_t>(gift)]; }

    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();
    void transitionToOthersMenu();
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;
    void requestFailed(HomeApiAccessor* accessor, int code) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    bool onGiftTouchBegan(engine::Touch* touch);
    void listenToGiftTouches();
    void thanksCompleted(int status);
    bool isCacheFresh() const;

    HomeApi::TeamMembers* membersRequest_ = nullptr;  // owned
    HomeApi::Thanks* thanksRequest_ = nullptr;         // owned
    Team* team_ = nullptr;                             // the player's guild, owned by the player
    int myIndex_ = -1;
    std::array<engine::Sprite*, 5> giftIcons_{};  // retained
    int selectedGift_ = 0;
    int centreSlot_ = 0;
    std::string receiverName_;  // of the gift being sent
    engine::EventListenerTouchOneByOne* giftListener_ = nullptr;  // owned by the dispatcher

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* giftSelectLayer_ = nullptr;
    TeamMembersTableView* scrollView_ = nullptr;
    engine::LayerColor* giftShade_ = nullptr;
    engine::LayerColor* shade_ = nullptr;
    engine::LayerColor* bgShade_ = nullptr;
    engine::Node* confirmationPopup_ = nullptr;
    engine::Label* confirmationMessage_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;
    engine::ControlButton* cancelButton_ = nullptr;
    engine::ControlButton* confirmButton_ = nullptr;
};
