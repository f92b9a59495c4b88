#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/RaidBattle.h"
#include "Classes/RaidReward.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace HomeApi {
class RaidAll;
class RaidRewardReceive;
}  // namespace HomeApi

namespace engine {
class Label;
class MenuItem;
class TableView;
}  // namespace engine

class BadgeNode;
class MainMenuLayer;

// The raid event screen ("レイドイベント", layout "Raid/RaidSelect"): the event's name and period,
// a row per raid with the player's clears, under it a row per open raid battle (or, while the
// event runs, a row that leads to exploring), the guild's next milestone, and the buttons for the
// guild's reward table and for collecting the rewards reached. Every entry asks for the event
// again. Joining a raid battle opens its party room at once, without asking the game server.
// What the screen shows, its rows and reward tables, comes from the request that answered last.
// Main thread only.
class RaidSelect : public QVLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Raid/RaidSelect";
    static constexpr float kRowWidth = 640;
    static constexpr float kBattleRowHeight = 180;
    static constexpr float kNotFoundRowHeight = 130;
    static constexpr float kRaidRowHeight = 140;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kNoEventStatus = 3;

    using RewardGroups = std::vector<std::vector<kiv::RaidReward>>;

    struct RaidHolder {
        enum Kind { Battle = 0, NotFound = 1, Raid = 2 };
        Kind kind = Raid;
        kiv::RaidBattle battle;  // for a battle row
        int raidId = 0;
        std::string raidName;  // for a raid row
        int bossId = 0;
    };

    static RaidSelect* create();
    // The clears from clearCount to the nearest reward not reached yet; 0 when none is left.
    static int nextClearCount(const RewardGroups& rewardGroups, int clearCount);

    RaidSelect();
    ~RaidSelect() override;
    RaidSelect(const RaidSelect&) = delete;
    RaidSelect& operator=(const RaidSelect&) = delete;

    const std::vector<RaidHolder>& getRows() const { return rows_; }
    HomeApi::RaidAll* getListRequest() const { return listRequest_; }
    HomeApi::RaidRewardReceive* getReceiveRequest() const { return receiveRequest_; }
    engine::TableView* getTableView() const { return tableView_; }

    void sendListRequest();
    void onReloadButtonPushed(engine::Ref* sender);
    void onReceiveButtonPushed(engine::Ref* sender);
    void onGuildRewardButtonPushed(engine::Ref* sender);
    void onBackPushed();

    std::string getPageTitle() override;
    void onEnter() override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void setUpTable();
    void showAnswer(HomeApi::RaidAll& answer, bool ended);
    void showEvent(const HomeApi::RaidAll& answer);
    void showRewardButton(const HomeApi::RaidAll& answer);
    void showMilestone(const HomeApi::RaidAll& answer, bool ended);
    void updateRaidList(const HomeApi::RaidAll& answer, bool ended);
    void showReceived();
    static void fadeIn(engine::Label* label, const std::string& text);
    engine::Node* rowNode(int row);
    const RaidHolder* rowAt(int row) const;

    void onRaidRewardPushed(int row);
    void onBattleJoinPushed(int row);
    void onBattleDetailPushed(int row);
    void onExplorePushed(int row);
    void transitionToPartyRoom();
    void transitionToExplore();
    void transitionToMenu();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::MenuItem* updateButton_ = nullptr;
    engine::Node* tableHolder_ = nullptr;
    engine::MenuItem* receiveButton_ = nullptr;
    engine::MenuItem* guildRewardButton_ = nullptr;
    engine::Label* eventTitleLabel_ = nullptr;
    engine::Label* eventPeriodLabel_ = nullptr;
    engine::Label* nextMilestoneLabel_ = nullptr;
    BadgeNode* badge_ = nullptr;
    engine::TableView* tableView_ = nullptr;

    HomeApi::RaidAll* listRequest_ = nullptr;  // owned
    HomeApi::RaidRewardReceive* receiveRequest_ = nullptr;  // owned
    HomeApi::RaidAll* answered_ = nullptr;  // the request that answered last, one of the two
    std::vector<RaidHolder> rows_;
    std::map<int, int> clearCounts_;
    int chosenRow_ = -1;
};
