#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/Ranking/RankingCellNodeDelegate.h"
#include "Classes/Ranking/RankingControllerDelegate.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class ControlButton;
}  // namespace engine

class MainMenuLayer;
class RankingController;
class RankingTableView;

// The guild ranking (layout "HomeCCB/RankingLayer"): the top 50 in one tab, and the ranks around
// the player's own guild in the other, which a pull beyond either end of the list extends by 50.
// A row's info button shows the guild's details, its leader's icon held shows the leader.
// Main thread only.
class RankingLayer : public QVLayer,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate,
                     public RankingControllerDelegate,
                     public RankingCellNodeDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Ranking/RankingLayer";
    static constexpr float kCellWidth = 540;
    static constexpr float kCellHeight = 185;
    static constexpr float kPullSeconds = 0.5f;
    // The saved offset that means none was saved.
    static constexpr float kNoSavedOffset = 10;
    enum PullDirection { None = 0, Top = 1, Bottom = 2 };

    static RankingLayer* create();

    RankingLayer();
    ~RankingLayer() override;
    RankingLayer(const RankingLayer&) = delete;
    RankingLayer& operator=(const RankingLayer&) = delete;

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;

    RankingController* getController() const { return controller_.get(); }
    void updateTabButton();
    // Sends the expansion of the pull; true when sent.
    bool startExpandRankingData();
    void backToMenu();

    void onTopTenRankPushed(engine::Ref* sender, engine::Control::EventType event);
    void onIncreaseRankPushed(engine::Ref* sender, engine::Control::EventType event);

    void onRankingRequestCompleted() override;
    void onRankingRequestFailed(int status) override;
    void onRankingExpandRequestCompleted(bool top, int added) override;
    void onTeamInfoRequestCompleted(Team* team) override;
    void onTeamInfoRequestFailed() override;

    void onLeaderIconPushed(RankingCellNode* cell) override;
    void onLeaderIconTapped(RankingCellNode* cell) override;
    void onInfoButtonPushed(RankingCellNode* cell) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void switchTab(bool top);
    void setMenuAndHeaderEnabled(bool enabled);
    void swapSavedOffset();
    void positionAtOwnGuild();
    void refreshVisibleCells();
    void pullEnded();
    void movePulledContent();
    float contentOffsetY() const;
    void setContentOffsetY(float y);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ControlButton* increaseRanking_ = nullptr;
    engine::ControlButton* topTenRanking_ = nullptr;
    RankingTableView* scrollView_ = nullptr;

    std::unique_ptr<RankingController> controller_;
    PullDirection pullDirection_ = None;
    bool wasDragging_ = false;
    float savedOffset_ = kNoSavedOffset;
    int leaderIconCell_ = -1;
};
