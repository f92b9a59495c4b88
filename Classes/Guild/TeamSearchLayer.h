/*
 * Declares the guild search screen as one object that is at once the table's data source, the
 * receiver of its requests, and the delegate of its rows, pickers and join popup. Layout loading
 * fills the node pointers and calls onNodeLoaded; onEnter then sends the requests, and their
 * answers fill the two guild lists. The public handlers change the tab, the pickers or the applied
 * list, and the private helpers redraw from that state. The node pointers may be null when the
 * layout lacks a member, while the requests exist once init has succeeded.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Guild/ConditionPickers.h"
#include "Classes/Guild/TeamApplyPopupLayerDelegate.h"
#include "Classes/Guild/TeamInfoCellNodeDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/QVPickerDelegate.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Array;
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class TeamFind;
class TeamMyApply;
}  // namespace HomeApi

class MainMenuLayer;
class Team;
class TeamTableView;
class TouchSwallowLayer;

// The guild search (layout "TeamCCB/TeamSearchLayer", "ギルド検索"): the guilds found by the
// conditions of five pickers, and a second tab of the guilds the player has applied to. A guild
// applied to leaves the results for the applications tab; a withdrawn one comes back. Joining,
// applying and withdrawing happen in the join popup, details in the guild detail popup.
// Main thread only.
class TeamSearchLayer : public QVLayer,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate,
                        public TeamApplyPopupLayerDelegate,
                        public QVPickerDelegate,
                        public TeamInfoCellNodeDelegate {
public:
    // Decides which of the two lists getListedTeams returns and which tab button is disabled.
    enum Tab { Results = 0, Applications = 1 };

    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamSearchLayer";
    static constexpr const char* kPageTitle = "ギルド検索";
    static constexpr const char* kConditionBoxIn = "ConditionBoxIn";
    static constexpr const char* kConditionBoxOut = "ConditionBoxOut";
    static constexpr const char* kApplyTabImage = "team/teamSearchTab_apply.png";
    static constexpr const char* kApplyTabGreyImage = "team/teamSearchTab_apply_disable.png";
    // Has to match the number of text and value pairs the constructor gives to pickers_, and the
    // picker numbers in the .cpp.
    static constexpr int kPickerCount = 5;
    // The same size is reported for every row, so it has to fit the layout of the row cell.
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 364;

    static TeamSearchLayer* create();

    TeamSearchLayer();
    // Defined in the .cpp, where Team is complete: the unique_ptrs of the guild lists cannot
    // delete a type that is only declared.
    ~TeamSearchLayer() override;
    // A copy would share the two requests and release them a second time.
    TeamSearchLayer(const TeamSearchLayer&) = delete;
    TeamSearchLayer& operator=(const TeamSearchLayer&) = delete;

    bool init() override;
    std::string getPageTitle() override;

    Tab getTab() const { return tab_; }
    // The guilds the current tab lists, in order.
    std::vector<Team*> getListedTeams() const;
    // Looks only at the applications held by this screen, so it is false for every guild until
    // that request is answered.
    bool isApplyedTeam(int teamId) const;
    int getSelectedIndex(int picker) const { return pickers_.selectedIndex(picker); }

    void onIdSearchPushed(engine::Ref* sender, engine::Control::EventType event);
    void onSearchConditionPushed(engine::Ref* sender, engine::Control::EventType event);
    void onPostTeamPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConditionCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConditionOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onSpinnerPushed(engine::Ref* sender, engine::Control::EventType event);
    void onTabPushed(engine::Ref* sender, engine::Control::EventType event);
    // Called by the swallow layer, not by a button, and therefore takes no sender.
    void onOutsideOfPopupPushed();
    void onBackPushed();

    void onPickerSelected(int index) override;

    void onTeamInfoDetailPushed(TeamInfoCellNode* cell) override;
    void onTeamInfoRequestPushed(TeamInfoCellNode* cell) override;
    void onTeamInfoIconPushed(TeamInfoCellNode* cell) override;
    void onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer* popup, int status) override;
    void onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer* popup) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    // Status 1 is the only one whose data is taken over; other values still count as an answer.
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
    void sendFind();
    void findCompleted(int status);
    void myApplyCompleted(int status);
    // To be called after each change of the tab or of a guild list, as the table rows are looked
    // up by position.
    void updateView();
    void showApplyTab();
    void playAnimation(const char* name);
    bool isTimelineRunning() const;
    // Null when the cell has no row in the current list.
    Team* teamOfCell(TeamInfoCellNode* cell) const;
    void leaveFor(engine::SEL_CallFunc step);
    void transitionToTeamHome();
    void transitionToIdSearch();
    void transitionToEditCondition();
    void backToMenu();

    // Refers to the fields below, so it works only for the object it was set up in.
    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    TeamTableView* scrollView_ = nullptr;
    engine::Label* noTeamLabel_ = nullptr;
    engine::Node* conditionPopup_ = nullptr;
    TouchSwallowLayer* swallowLayer_ = nullptr;
    engine::ControlButton* searchTabButton_ = nullptr;
    engine::ControlButton* applyListTabButton_ = nullptr;

    HomeApi::TeamFind* findRequest_ = nullptr;        // owned
    HomeApi::TeamMyApply* myApplyRequest_ = nullptr;  // owned
    // Keeps guilds applied to as well; they are hidden when listed, not removed.
    std::vector<std::unique_ptr<Team>> foundTeams_;
    std::vector<std::unique_ptr<Team>> appliedTeams_;
    Tab tab_ = Results;
    // Both flags have to be true before the view is drawn, and they stay true for later searches.
    bool findAnswered_ = false;
    bool myApplyAnswered_ = false;
    int selectedRow_ = -1;
    ConditionPickers pickers_;
};
