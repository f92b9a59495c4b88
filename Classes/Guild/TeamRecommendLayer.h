#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Guild/TeamApplyPopupLayerDelegate.h"
#include "Classes/Guild/TeamInfoCellNodeDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace HomeApi {
class TeamRecommend;
}

class MainMenuLayer;
class Team;
class TeamInfoCellNode;

// The recommended guild (layout "TeamCCB/TeamRecommendLayer", "おすすめギルド"): one guild picked at
// random from the server's recommendations other than the player's own, with a reload button;
// the only way it offers is joining. While the recommendation loads, input waits (the leader's
// icon aside). Main thread only.
class TeamRecommendLayer : public QVLayer, public TeamApplyPopupLayerDelegate, public TeamInfoCellNodeDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamRecommendLayer";
    static constexpr const char* kPageTitle = "おすすめギルド";
    static constexpr const char* kTeamInfoIn = "TeamInfoIn";

    static TeamRecommendLayer* create();

    TeamRecommendLayer();
    ~TeamRecommendLayer() override;
    TeamRecommendLayer(const TeamRecommendLayer&) = delete;
    TeamRecommendLayer& operator=(const TeamRecommendLayer&) = delete;

    bool init() override;
    std::string getPageTitle() override;

    // An empty guild until a recommendation arrives.
    Team* getTeam() const { return team_.get(); }
    bool isInputEnabled() const { return inputEnabled_; }

    void onReloadPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();

    void onTeamInfoDetailPushed(TeamInfoCellNode* cell) override;
    void onTeamInfoRequestPushed(TeamInfoCellNode* cell) override;
    void onTeamInfoIconPushed(TeamInfoCellNode* cell) override;
    void onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer* popup, int status) override;
    void onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer* popup) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    void onEnter() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void loadTeamInfo();
    void recommendRequestCompleted(int status);
    void showTeamInfo(bool shown);
    void setTouchEnabled(bool enabled) override;
    void transitionToTeamHome();
    void backToSearchTop();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    TeamInfoCellNode* teamInfoNode_ = nullptr;

    HomeApi::TeamRecommend* recommendRequest_ = nullptr;  // owned
    std::unique_ptr<Team> team_;
    bool inputEnabled_ = false;
};
