#pragma once

#include <functional>
#include <string>

#include "Classes/Guild/TeamApplyPopupLayerDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class TeamMembers;
}

class Team;
class TeamInfoPopupLayerDelegate;
class TeamTableView;

// A guild's detail popup over the current screen (layout "TeamCCB/TeamInfoPopupLayer"): name,
// introduction, members, power, rank, the five tower levels, the recruiting conditions and the
// leader's icon, with the member table, which it fetches when the guild's members are not
// loaded. Its join or apply button (as the guild takes applicants) opens the join popup; both
// stay off for the player's own guild and for a leader of a guild. A touch outside the popup or
// the back key closes it; closing waits for a timeline that plays. Main thread only.
class TeamInfoPopupLayer : public QVLayer, public engine::TableViewDataSource, public TeamApplyPopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamInfoPopupLayer";
    static constexpr const char* kIntro = "Intro";
    static constexpr int kConditionCount = 4;
    static constexpr int kTowerCount = 5;
    static constexpr float kRowWidth = 512;
    static constexpr float kRowHeight = 140;
    static constexpr int kIndicatorZOrder = 10000;

    // For the loader.
    static TeamInfoPopupLayer* create();
    // Reads the layout and shows the guild (not retained: the opener keeps it alive); null when
    // the layout cannot be read.
    static TeamInfoPopupLayer* create(TeamInfoPopupLayerDelegate* delegate, Team* team);

    TeamInfoPopupLayer();
    ~TeamInfoPopupLayer() override;
    TeamInfoPopupLayer(const TeamInfoPopupLayer&) = delete;
    TeamInfoPopupLayer& operator=(const TeamInfoPopupLayer&) = delete;

    bool init() override;

    void setTeamInfo(Team* team);
    Team* getTeam() const { return team_; }
    TeamInfoPopupLayerDelegate* getDelegate() const { return delegate_; }
    // Plays "Outro" and leaves, unless a timeline plays.
    void closePopup();
    void updateTeamMembers();

    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);
    void onJoinPushed(engine::Ref* sender, engine::Control::EventType event);

    void onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer* popup, int status) override;
    void onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer* popup) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onEnter() override;
    void onExit() override;
    void registerBackKeyListener() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void showLeaderIcon(int unitId);
    void showTowerLevels(const Team& team);
    void showConditions(const Team& team);
    void removeMemberIndicator();
    void transitionToTeamTop();
    bool isTimelineRunning() const;
    void removePopup();

    kiv::LayoutMemberBinder members_;
    engine::Node* popup_ = nullptr;  // members from the layout
    engine::Label* teamName_ = nullptr;
    engine::Label* commentLabel_ = nullptr;
    engine::Label* memberNum_ = nullptr;
    engine::Label* powerLabel_ = nullptr;
    engine::Label* rankLabel_ = nullptr;
    engine::Label* conditionLabels_[kConditionCount] = {};
    engine::Label* towerLabels_[kTowerCount] = {};
    engine::ControlButton* faceIcon_ = nullptr;
    TeamTableView* scrollView_ = nullptr;
    engine::Node* shade_ = nullptr;
    engine::ControlButton* joinButton_ = nullptr;
    engine::ControlButton* applyButton_ = nullptr;

    TeamInfoPopupLayerDelegate* delegate_ = nullptr;  // kept, never called
    Team* team_ = nullptr;                            // the opener's, then the member request's
    HomeApi::TeamMembers* membersRequest_ = nullptr;  // owned
    engine::Node* memberIndicator_ = nullptr;         // owned by the node tree
};
