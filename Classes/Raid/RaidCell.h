#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/Raid.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The row of one raid on the raid event screen (layout "Raid/RaidCell"): the boss's name and face
// and the player's clears; its reward button reports the row's index. Main thread only.
class RaidCell : public engine::Node,
                 public engine::MemberAssigner,
                 public engine::SelectorResolver,
                 public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Raid/RaidCell";
    using Callback = std::function<void(int index)>;

    static RaidCell* create();
    // Reads the layout and fills it; null when the layout does not yield a RaidCell.
    static RaidCell* create(int index, Callback rewardCallback, const kiv::Raid& raid, int clearCount);

    RaidCell();

    void setRaid(const kiv::Raid& raid, int clearCount);
    void onRewardButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    engine::Label* raidNameLabel_ = nullptr;  // members from the layout
    engine::Sprite* icon_ = nullptr;
    engine::Label* clearCountLabel_ = nullptr;
    int index_ = 0;
    Callback rewardCallback_;
};
