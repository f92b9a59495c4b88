#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class MainMenuLayer;
class Team;
class TouchSwallowLayer;

// The guild's buildings (layout "TeamCCB/TeamBuildingTopLayer"): the village as a looping
// animation, its building image that leads to the tower of element crystals, and a button that
// opens the table of what the guild's buildings give. The guild home hands it the guild shown.
// Its layout's message popup is closed here but opened by the layout alone. Main thread only.
class TeamBuildingTopLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamBuildingTopLayer";
    static constexpr const char* kVillageAnimation = "sam/guild_village_1/guild_village_1.sam";
    static constexpr const char* kVillageSection = "motion_start";
    static constexpr const char* kPopupOut = "PopupOut";
    static constexpr float kPressedScale = 1.1f;

    static TeamBuildingTopLayer* create();

    TeamBuildingTopLayer();

    // Not owned: the guild home keeps it alive while the screens of the guild are shown.
    Team* getTeam() const { return team_; }
    void setTeam(Team* team) { team_ = team; }

    std::string getPageTitle() override;

    // The sender's tag is the index of the building image; a press swells it.
    void onBuildingButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onTeamTowerPushed();
    void onEffectListButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onPopupClosePushed(engine::Ref* sender, engine::Control::EventType event);
    // Closes the layout's popup unless one of the layout's timelines is playing.
    void closePopup();
    void onBackPushed();

    void completedAnimationSequenceNamed(const std::string& name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void startVillage();
    // The tower of this screen's guild in a new scene.
    void transiitonToTeamTower();
    void backToTeamHome();
    bool isTimelinePlaying() const;

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* bgNode_ = nullptr;
    engine::Node* popup_ = nullptr;
    TouchSwallowLayer* swallowLayer_ = nullptr;
    engine::ControlButton* button1_ = nullptr;
    engine::Label* bodyLabel_ = nullptr;
    // By index, the sender's tag.
    std::vector<engine::ControlButton*> buildings_;
    Team* team_ = nullptr;  // not owned
};
