#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/Mission.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class ControlButton;
class Label;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

class MissionCellNodeDelegate;

// One row of the mission list (layout "MissionCCB/MissionCellNode"): the goal, the reward, the
// progress and a button that receives the reward or leads towards the goal. The row keeps its
// own copy of the mission, so a list replaced under it leaves nothing dangling. Main thread only.
class MissionCellNode : public engine::TableViewCell,
                        public engine::MemberAssigner,
                        public engine::SelectorResolver,
                        public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Mission/MissionCellNode";

    static MissionCellNode* create();

    MissionCellNode();

    virtual void setMissionInfo(const Mission& mission);
    virtual bool isEnabled() const;
    virtual void selected();
    virtual void unselected();
    virtual void onButtonTouched(engine::Ref* sender, engine::Control::EventType event);
    virtual void updateButton();
    virtual void updateSprite();
    virtual void updateLabel();

    // The bar's per cent: full once done or when the goal is 0 or less.
    static int progressPercent(const Mission& mission);
    static std::string goalText(const Mission& mission);

    void setDelegate(MissionCellNodeDelegate* delegate) { delegate_ = delegate; }
    const Mission& getMission() const { return mission_; }
    engine::ControlButton* getButton() const { return button_; }
    engine::ProgressTimer* getProgressBar() const { return progressTimer_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void updateRewardArea();
    void setButtonImages(const std::string& normal, const std::string& highlighted);
    static void setFrame(engine::Sprite* sprite, const std::string& file);

    kiv::LayoutMemberBinder members_;
    engine::Sprite* cellBase_ = nullptr;  // members from the layout
    engine::Sprite* newIcon_ = nullptr;
    engine::Sprite* rewardBaseSprite_ = nullptr;
    engine::Sprite* progressBase_ = nullptr;
    engine::Sprite* rewardedSeal_ = nullptr;
    engine::Sprite* progressBar_ = nullptr;
    engine::Sprite* missionIcon_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Label* progressLabel_ = nullptr;
    engine::Node* rewardBaseNode_ = nullptr;
    engine::ControlButton* button_ = nullptr;
    engine::ProgressTimer* progressTimer_ = nullptr;  // made from progressBar

    Mission mission_;
    MissionCellNodeDelegate* delegate_ = nullptr;
};
