#pragma once

#include <functional>
#include <string>

#include "Classes/DungeonStage.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// One row of the stage list (layout "DungeonCCB/DungeonStageCell"): the stage's name, waves,
// stamina cost and difficulty with its clear and new marks. A stage whose cost is above the
// player's maximum stamina is shown greyed. The table view takes the row's touches; the button
// only gives the row its look. Main thread only.
class DungeonStageCell : public engine::TableViewCell,
                         public engine::NodeLoadedListener,
                         public engine::MemberAssigner,
                         public engine::SelectorResolver {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonStageCell";
    static constexpr const char* kTintTimeline = "Tint";
    static constexpr const char* kOutroTimeline = "Outro";

    static DungeonStageCell* create();

    DungeonStageCell();

    void setStage(const Dungeon::Stage& stage);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Passed to the button only while it is enabled.
    void setHighlighted(bool highlighted);
    void outro();
    void setClearVisible(bool visible);
    // The stage name's label text. It stands in for the node's own setName, which nothing calls
    // on a row: the layout reader gives node names as plain fields.
    void setName(const std::string& text) override;
    void setStamina(const std::string& text);
    void setWaveNum(const std::string& text);
    // Kept for a holder that wants to hear of the row; the stage list does not use it.
    void setCallback(std::function<void(int)> callback) { callback_ = std::move(callback); }

    void onStageButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void runTimeline(const char* name);

    kiv::LayoutMemberBinder members_;
    engine::Label* staminaLabel_ = nullptr;  // members from the layout
    engine::Label* staminaTagLabel_ = nullptr;
    engine::Label* battleNumLabel_ = nullptr;
    engine::Label* battleNumTagLabel_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Sprite* clearLabel_ = nullptr;
    engine::Label* difficultyLabel_ = nullptr;
    engine::Label* difficultyTagLabel_ = nullptr;
    engine::Node* newCCBNode_ = nullptr;
    engine::ControlButton* cellButton_ = nullptr;

    bool enabled_ = true;
    std::function<void(int)> callback_;
};
