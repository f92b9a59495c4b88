#pragma once

#include <string>
#include <vector>

#include "Classes/API/JoinableBattle.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace HomeApi {
class BattlesJoinableAll;
}
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class DungeonBattleTableView;
class MainMenuLayer;

// The battles under way that the player may join ("乱入先一覧", layout
// "DungeonCCB/DungeonBattleSelectLayer"): a row per battle with its host and stage, asked from
// the server when the screen enters with an empty list and again by the update button. A
// player above the beginners' level is told up to which level the helper battles are meant
// for, and the list gives that guide its room. No battle, or a refused list, opens the
// not-found panel, whose button asks again. A row's join button leads to the deck choice of the
// unite entry, its other button to the host's profile. Main thread only.
class DungeonBattleSelectLayer : public QVLayer,
                                 public engine::TableViewDataSource,
                                 public engine::TableViewDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonBattleSelectLayer";
    static constexpr const char* kOpenPopTimeline = "OpenPop";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 230;
    static constexpr float kGuideFadeSeconds = 0.5f;

    static DungeonBattleSelectLayer* create();

    DungeonBattleSelectLayer();
    ~DungeonBattleSelectLayer() override;
    DungeonBattleSelectLayer(const DungeonBattleSelectLayer&) = delete;
    DungeonBattleSelectLayer& operator=(const DungeonBattleSelectLayer&) = delete;

    // Asks the server for the list, with the full indicator and touch off.
    void updateBattle();
    void onUpdatePushed(engine::Ref* sender, engine::Control::EventType event);
    void onSearchButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();
    void onJoinButtonPushed(int row);
    void onFellowInfoButtonPushed(int row);

    const std::vector<HomeApi::JoinableBattle>& getBattles() const { return battles_; }
    HomeApi::BattlesJoinableAll* getListRequest() const { return listRequest_; }
    DungeonBattleTableView* getTableView() const { return tableView_; }
    float getPlainTableHeight() const { return plainTableHeight_; }
    float getTallTableHeight() const { return tallTableHeight_; }

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    const HomeApi::JoinableBattle* battleAt(int row) const;
    void showBattles();
    void showGuide(int thresholdLv);
    void setTableHeight(float height);
    void reloadTable();
    void openNotFoundPanel();
    void transitionToUniteEntry();
    void transitionToMenu();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* notFoundPanel_ = nullptr;
    engine::ControlButton* updateButton_ = nullptr;
    DungeonBattleTableView* tableView_ = nullptr;
    engine::Sprite* guideBack_ = nullptr;
    engine::Label* guideLvLabel_ = nullptr;

    float plainTableHeight_ = 0;
    float tallTableHeight_ = 0;
    int chosenRow_ = -1;
    std::vector<HomeApi::JoinableBattle> battles_;
    HomeApi::BattlesJoinableAll* listRequest_ = nullptr;  // owned
};
