#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class ControlButton;
class Label;
class LayerColor;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

namespace HomeApi {
class TeamApplyUsers;
class TeamMembers;
}  // namespace HomeApi

class BadgeNode;
class MainMenuLayer;
class Team;
class TeamMembersTableView;

// The guild page of the bottom menu (layout "TeamCCB/TeamHomeLayer"): the player's guild with its
// name, rank, power, member count and introduction, a strip of member tiles, and the doors to the
// guild menu, the applications, the buildings, the ranking and the two edit screens. The guild is
// read from the cache; the members are asked for again when the cache is older than 100 s or has
// none, with the page covered and four doors shut until the answer (a refusal leaves them shut
// until the page is entered again). Main thread only.
class TeamHomeLayer : public QVLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamHomeLayer";
    static constexpr int kRefreshSeconds = 100;
    static constexpr float kTileWidth = 120;
    static constexpr float kTileHeight = 336;
    // The strip repeats its tiles this many times; at least this many tiles make one round.
    static constexpr int kRounds = 128;
    static constexpr int kShortestRound = 5;
    static constexpr int kGuildHelpCategory = 3;
    static constexpr int kIndicatorZOrder = 10000;
    enum InputType { Name = 0, Introduction = 1 };

    static TeamHomeLayer* create();

    TeamHomeLayer();
    ~TeamHomeLayer() override;
    TeamHomeLayer(const TeamHomeLayer&) = delete;
    TeamHomeLayer& operator=(const TeamHomeLayer&) = delete;

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;
    // The back key acts as the bottom menu's home entry.
    void registerBackKeyListener() override;

    void loadTeamData();
    void updateTeamData();
    void updateView();
    Team* getTeam() const { return team_; }
    // Tiles in one round of the strip: 5 for up to 4 members, else the member count.
    int getLoopCount() const;
    bool isFill() const;

    void onTeamTowerPushed(engine::Ref* sender);
    void onTeamMenuPushed(engine::Ref* sender);
    void onTeamRequestPushed(engine::Ref* sender);
    void onEditTeamNamePushed(engine::Ref* sender, engine::Control::EventType event);
    void onEditTeamCommentPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRankingPushed(engine::Ref* sender, engine::Control::EventType event);
    void onGuidePushed();

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    bool isStale() const;
    bool isOwnGuild() const;
    void coverWhileLoading();
    void uncover();
    void applyUsersCompleted(int status);
    void teamMembersCompleted(int status);
    void showTeamTexts();
    void placeCommentDate();
    void showStrip();
    // The yes sound, the outro, then the move.
    void leaveWith(std::function<void()> move);
    void transitionToTeamInput(InputType type);
    void transitionToTeamNameInput();
    void transitionToTeamIntroductionInput();
    void transiitonToTeamTower();
    void transitionToGuide();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    TeamMembersTableView* scrollView_ = nullptr;
    engine::Label* teamNumber_ = nullptr;
    engine::Label* teamPower_ = nullptr;
    engine::Label* teamRank_ = nullptr;
    engine::Label* teamComment_ = nullptr;
    engine::Label* teamCommentUpdate_ = nullptr;
    engine::Label* heading_ = nullptr;
    engine::Sprite* infoFrame_ = nullptr;
    engine::Node* buttonsNode_ = nullptr;
    engine::ControlButton* teamName_ = nullptr;
    engine::ControlButton* editIntroductionButton_ = nullptr;
    engine::ControlButton* rankingButton_ = nullptr;
    BadgeNode* badge_ = nullptr;
    engine::LayerColor* shade_ = nullptr;
    engine::Menu* teamMenu_ = nullptr;
    engine::MenuItem* requestButton_ = nullptr;
    engine::MenuItem* towerButton_ = nullptr;
    engine::MenuItem* menuButton_ = nullptr;

    HomeApi::TeamMembers* membersRequest_ = nullptr;        // owned
    HomeApi::TeamApplyUsers* applyUsersRequest_ = nullptr;  // owned
    Team* team_ = nullptr;                                   // not owned
    engine::Node* loadingIndicator_ = nullptr;               // owned by the node tree while shown
};
