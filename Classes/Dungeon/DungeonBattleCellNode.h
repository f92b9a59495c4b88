#pragma once

#include <functional>
#include <string>

#include "Classes/API/JoinableBattle.h"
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

// One row of the joinable battles (layout "DungeonCCB/DungeonBattleCellNode"): the host's face,
// name and level, the stage, its area, difficulty and waves, and its stamina cost, or the
// beginner mark for a helper battle that costs none. Its two buttons join the battle and show
// the host's profile through the callbacks the list binds to the row. Main thread only.
class DungeonBattleCellNode : public engine::TableViewCell,
                              public engine::MemberAssigner,
                              public engine::SelectorResolver,
                              public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonBattleCellNode";

    static DungeonBattleCellNode* create();

    DungeonBattleCellNode();

    void setBattle(const HomeApi::JoinableBattle& battle);
    void setJoinButtonCallback(std::function<void()> callback) { joinCallback_ = std::move(callback); }
    void setFellowInfoButtonCallback(std::function<void()> callback) { fellowInfoCallback_ = std::move(callback); }

    void onIntrudeButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onFellowButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    static void setText(engine::Label* label, const std::string& text);
    static void pressed(const std::function<void()>& callback);

    kiv::LayoutMemberBinder members_;
    engine::Sprite* userFaceIcon_ = nullptr;  // members from the layout
    engine::Label* userNameLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Label* areaLabel_ = nullptr;
    engine::Label* stageLabel_ = nullptr;
    engine::Label* difficultyLabel_ = nullptr;
    engine::Label* battleCountLabel_ = nullptr;
    engine::Label* staminaLabel_ = nullptr;
    engine::Label* maxCountLabel_ = nullptr;
    engine::Label* hardLabel_ = nullptr;
    engine::Sprite* staminaBeginer_ = nullptr;
    engine::ControlButton* intrudeButton_ = nullptr;
    engine::ControlButton* fellowButton_ = nullptr;

    std::function<void()> joinCallback_;
    std::function<void()> fellowInfoCallback_;
};
