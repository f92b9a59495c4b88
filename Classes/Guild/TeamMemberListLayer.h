#pragma once

#include <string>
#include <vector>

#include "Classes/Guild/PopupTimelines.h"
#include "Classes/Guild/TeamLeaderChangePopupLayerDelegate.h"
#include "Classes/Guild/TeamMemberCellDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/QVPickerDelegate.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Array;
class ControlButton;
class Label;
class Layer;
}  // namespace engine

namespace HomeApi {
class TeamKick;
}

class MainMenuLayer;
class Member;
class QVPicker;
class Team;
class TeamMemberCell;
class TeamTableView;
class TouchSwallowLayer;

// The leader's member management (layout "TeamCCB/TeamMemberListLayer"): the guild's members but
// the leader, sorted by the picker's choice, each row with kick and hand-over buttons and the
// profile behind its face. After a successful hand-over the screen returns to the guild home. A kick is confirmed in a popup inside the layout and answered in a
// second one; while the request runs every button but the sort does nothing. Main thread only.
class TeamMemberListLayer : public QVLayer,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate,
                            public TeamMemberCellDelegate,
                            public QVPickerDelegate,
                            public TeamLeaderChangePopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamMemberListLayer";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 210;
    // The list scrolls only with more rows than this.
    static constexpr ssize_t kRowsWithoutScrolling = 2;
    static constexpr int kPopupZOrder = 5000;
    static constexpr const char* kKickIn = "KickIn";
    static constexpr const char* kKickOut = "KickOut";
    static constexpr const char* kResultIn = "ResultIn";
    static constexpr const char* kResultOut = "ResultOut";

    static TeamMemberListLayer* create();

    TeamMemberListLayer();
    ~TeamMemberListLayer() override;
    TeamMemberListLayer(const TeamMemberListLayer&) = delete;
    TeamMemberListLayer& operator=(const TeamMemberListLayer&) = delete;

    // The comparators of the sort choices 0 to 5: true when a goes before b in the list, whose
    // rows are filled from the bottom, so that read from the top the order is the choice's.
    static bool cmp_power_desc(Member* a, Member* b);
    static bool cmp_power_asc(Member* a, Member* b);
    static bool cmp_join_date_desc(Member* a, Member* b);
    static bool cmp_join_date_asc(Member* a, Member* b);
    static bool cmp_level_desc(Member* a, Member* b);
    static bool cmp_level_asc(Member* a, Member* b);
    // A stable sort by the choice; any other choice sorts as choice 0.
    static void sortMembers(std::vector<Member*>& members, int choice);

    virtual Team* getTeam() const { return team_; }
    // Not owned; without one the screen shows the signed-in player's guild.
    virtual void setTeam(Team* team) { team_ = team; }
    virtual bool getIsRequestNow() const { return requestNow_; }
    virtual void setIsRequestNow(bool requestNow) { requestNow_ = requestNow; }
    virtual int getTableIndex() const { return tableIndex_; }
    virtual void setTableIndex(int index) { tableIndex_ = index; }
    const std::vector<Member*>& getShownMembers() const { return shownMembers_; }
    QVPicker* getPicker() const { return picker_; }

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;

    void onSortTypePushed(engine::Ref* sender, engine::Control::EventType event);
    void onKickOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onKickCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();
    void onOutsideOfPopupPushed();

    void onKickPushed(TeamMemberCell* cell) override;
    void onIconPushed(TeamMemberCell* cell) override;
    void onChangeLeaderPushed(TeamMemberCell* cell) override;
    void onTeamLeaderChangePopupResultOKPushed(TeamLeaderChangePopupLayer* popup) override;
    void onPickerSelected(int index) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    // The member of the row, or null.
    Member* memberAt(int index) const;
    void reloadTableView();
    void playAnimation(const std::string& name);
    void showMemberCount(int count);

private:
    void teamKickCompleted(int status);
    void setTableScrolling(bool enabled);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    TeamTableView* scrollView_ = nullptr;
    engine::Label* memberNum_ = nullptr;
    engine::ControlButton* sortPicker_ = nullptr;
    TouchSwallowLayer* swallowLayer_ = nullptr;
    engine::Layer* kickPopup_ = nullptr;
    engine::Layer* resultPopup_ = nullptr;
    engine::Label* kickContentLabel_ = nullptr;
    engine::Label* resultLabel_ = nullptr;
    TeamMemberCell* memberInfo_ = nullptr;

    Team* team_ = nullptr;  // not owned
    std::vector<Member*> shownMembers_;  // borrowed from the guild's member list
    HomeApi::TeamKick* kickRequest_ = nullptr;  // owned
    engine::Array* sortLabels_ = nullptr;       // retained
    QVPicker* picker_ = nullptr;                // owned
    PopupTimelines timelines_;
    bool requestNow_ = false;
    int tableIndex_ = -1;
};
