#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Guild/Team.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class TableView;
}  // namespace engine

namespace HomeApi {
class UserScoutAccept;
class UserScoutDeny;
class UserScoutList;
}  // namespace HomeApi

class MainMenuLayer;

// The scout offers the player holds (layout "Scout/ScoutAcceptLayer", "スカウト受け入れ"): one row
// per offering guild, in the server's order, with the guild's details, an accept and a deny that
// each ask for confirmation first. A deny reloads the list from the server; an accept clears the
// offer badge, names the guild joined and leads to the guild home. An accept the server refuses
// is told as a connection error, the badge and the list kept. Main thread only.
class ScoutAcceptLayer : public QVLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Scout/ScoutAcceptLayer";
    static constexpr const char* kPageTitle = "スカウト受け入れ";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 360;
    static constexpr float kSliderWidth = 6;
    static constexpr float kSliderRightMargin = 10;

    static ScoutAcceptLayer* create();

    ScoutAcceptLayer();
    ~ScoutAcceptLayer() override;
    ScoutAcceptLayer(const ScoutAcceptLayer&) = delete;
    ScoutAcceptLayer& operator=(const ScoutAcceptLayer&) = delete;

    bool init() override;
    std::string getPageTitle() override;
    const std::vector<Team>& getTeams() const { return teams_; }
    engine::TableView* getTableView() const { return tableView_; }

    void detail(int row);
    void accept(int row);
    void deny(int row);
    void sendAccept(int teamId);
    void sendDeny(int teamId);
    void onAccepted();
    void goGuild(int teamId);

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    void onEnter() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void sendList();
    void createTableView();
    // Reads the popup's layout about the guild and adds it above everything.
    void addPopup(const char* layoutName, const std::string& teamName, int teamId, std::function<void(int)> ok);
    const Team* teamAt(int row) const;
    void onBackPushed();
    void backToHome();
    void transitionToTeamHome();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* container_ = nullptr;
    engine::TableView* tableView_ = nullptr;

    HomeApi::UserScoutList* listRequest_ = nullptr;      // owned
    HomeApi::UserScoutAccept* acceptRequest_ = nullptr;  // owned
    HomeApi::UserScoutDeny* denyRequest_ = nullptr;      // owned
    std::vector<Team> teams_;
    std::unique_ptr<Team> detailTeam_;  // the guild the detail popup shows
};
