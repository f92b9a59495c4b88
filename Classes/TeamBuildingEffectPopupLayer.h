#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Event;
class Label;
class Touch;
}  // namespace engine

class Team;

// The table of what the player's guild's buildings give (layout
// "TeamCCB/TeamBuildingEffectPopupLayer"): per element, the tower crystal's level and the bonus
// to units' hit points, attack and intelligence. It takes every touch while shown; one outside
// its frame, or its close button, closes it once. Main thread only.
class TeamBuildingEffectPopupLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/TeamBuildingEffectPopupLayer";
    static constexpr int kColumns = 5;

    static TeamBuildingEffectPopupLayer* create();

    TeamBuildingEffectPopupLayer();
    ~TeamBuildingEffectPopupLayer() override;
    TeamBuildingEffectPopupLayer(const TeamBuildingEffectPopupLayer&) = delete;
    TeamBuildingEffectPopupLayer& operator=(const TeamBuildingEffectPopupLayer&) = delete;

    // The guild's name and its buildings in the table.
    void setTeam(const Team& team);

    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);
    // Plays "Outro" unless a timeline of the popup is playing; the popup then removes itself.
    void closePopup();

    void completedAnimationSequenceNamed(const std::string& name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    using Row = std::array<engine::Label*, kColumns>;

    void addTouchListener();
    bool touchBegan(engine::Touch* touch);
    static void setText(engine::Label* label, const std::string& text);

    kiv::LayoutMemberBinder members_;
    engine::ControlButton* closeButton_ = nullptr;  // members from the layout
    engine::Label* teamNameLabel_ = nullptr;
    engine::Node* popup_ = nullptr;
    Row towerLv_{};
    Row hp_{};
    Row attack_{};
    Row intelligence_{};
};
