#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
}

class MainMenuLayer;

// The move hub (layout "TeamCCB/TeamSearchTopLayer", "移籍"), behind the guild menu's move entry:
// the condition search, the recommended guild, the player's scout profile and guild creation.
// A player alone in a guild may open only the recommended guild. Main thread only.
class TeamSearchTopLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamSearchTopLayer";
    static constexpr const char* kPageTitle = "移籍";

    static TeamSearchTopLayer* create();

    TeamSearchTopLayer();

    std::string getPageTitle() override;

    void onTeamSearchPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRecommendTeamPushed(engine::Ref* sender, engine::Control::EventType event);
    void onTeamMemberSearchPushed(engine::Ref* sender, engine::Control::EventType event);
    void onTeamCreatePushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void leaveFor(engine::SEL_CallFunc step);
    void transitionToTeamSearch();
    void transitionToTeamRecommend();
    void transitionToTeamScoutProfile();
    void transitionToTeamCreate();
    void backToMenu();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ControlButton* recommendButton_ = nullptr;
    engine::ControlButton* searchButton_ = nullptr;
    engine::ControlButton* scoutButton_ = nullptr;
    engine::ControlButton* createButton_ = nullptr;
};
