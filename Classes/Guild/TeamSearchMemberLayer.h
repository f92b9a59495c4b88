#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Guild/ConditionPickers.h"
#include "Classes/Guild/TeamScoutCellNodeDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/QVPickerDelegate.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class TeamScoutList;
class UserFind;
}  // namespace HomeApi

class MainMenuLayer;
class Player;
class TeamTableView;
class TouchSwallowLayer;

// The leader's player search (layout "TeamCCB/TeamSearchMemberLayer", "スカウト検索"): the players
// open to offers found by five conditions, long-registered ones on the first tab and new ones on
// the second (shown first), and the players the guild has offered a place on the third. A player
// scouted leaves the found tabs for the offers tab; a withdrawn offer brings the player back. A
// full guild may withdraw but not scout. Main thread only.
class TeamSearchMemberLayer : public QVLayer,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate,
                              public QVPickerDelegate,
                              public TeamScoutCellNodeDelegate {
public:
    enum Tab { AllUsers = 0, NewUsers = 1, Scouted = 2 };

    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamSearchMemberLayer";
    static constexpr const char* kPageTitle = "スカウト検索";
    static constexpr const char* kConditionBoxIn = "ConditionBoxIn";
    static constexpr const char* kConditionBoxOut = "ConditionBoxOut";
    static constexpr const char* kTabSheet = "TeamCCB/images/TeamScoutTab.plist";
    static constexpr const char* kScoutTabGreyFrame = "tab_scout_grayout.png";
    static constexpr const char* kScoutTabFrame = "tab_scout_on.png";
    static constexpr int kPickerCount = 5;
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 340;

    static TeamSearchMemberLayer* create();

    TeamSearchMemberLayer();
    ~TeamSearchMemberLayer() override;
    TeamSearchMemberLayer(const TeamSearchMemberLayer&) = delete;
    TeamSearchMemberLayer& operator=(const TeamSearchMemberLayer&) = delete;

    bool init() override;
    std::string getPageTitle() override;

    Tab getTab() const { return tab_; }
    bool canScout() const { return canScout_; }
    // The players the current tab lists, in order.
    std::vector<Player*> getListedUsers() const;
    bool isScoutedUser(int playerId) const;
    int getSelectedIndex(int picker) const { return pickers_.selectedIndex(picker); }

    void onSearchConditionPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConditionCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConditionOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onSpinnerPushed(engine::Ref* sender, engine::Control::EventType event);
    void onTabPushed(engine::Ref* sender, engine::Control::EventType event);
    void onOutsideOfPopupPushed();
    void onTeamScoutPopupResultOKPushed();

    void onPickerSelected(int index) override;
    void onScoutInfoDetailPushed(TeamScoutCellNode* cell) override;
    void onScoutInfoRequestPushed(TeamScoutCellNode* cell) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onEnter() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void findCompleted(int status);
    void scoutListCompleted(int status);
    void updateView();
    void showScoutTab();
    Player* playerOfCell(TeamScoutCellNode* cell) const;
    void onBackPushed();
    void backToMenu();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    TeamTableView* scrollView_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    engine::Label* noTeamLabel_ = nullptr;
    engine::Label* memberNum_ = nullptr;
    TouchSwallowLayer* swallowLayer_ = nullptr;
    engine::Node* conditionPopup_ = nullptr;
    std::array<engine::ControlButton*, 3> tabButtons_{};

    HomeApi::UserFind* findRequest_ = nullptr;        // owned
    HomeApi::TeamScoutList* scoutListRequest_ = nullptr;  // owned
    std::vector<Player*> users_;     // retained
    std::vector<Player*> newUsers_;  // retained
    std::vector<Player*> scouted_;   // retained
    Tab tab_ = NewUsers;
    bool findAnswered_ = false;
    bool scoutListAnswered_ = false;
    bool canScout_ = false;
    Player* selectedPlayer_ = nullptr;  // retained: the row whose popup is open
    ConditionPickers pickers_;
};
