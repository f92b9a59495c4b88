#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"

namespace engine {
class SamNode;
class Touch;
}  // namespace engine

class DungeonHardSwitchControlDelegate;

// The animated normal/hard switch of the area list. A tap inside the control flips it, but only
// while no section of its animation plays and while it is shown; the animation then plays the
// flip and the delegate hears the new mode. Every section, once over, rests on its last frame.
// Main thread only.
class DungeonHardSwitchControl : public engine::Layer,
                                 public engine::NodeLoadedListener,
                                 public engine::SamListener {
public:
    static constexpr const char* kAnimationFile = "sam/hard_mode_switch_sam/worldselection.sam";
    static constexpr const char* kNormalLoop = "normal_loop";
    static constexpr const char* kHardLoop = "hard_loop";
    static constexpr const char* kToHard = "motion_start";
    static constexpr const char* kToNormal = "hard_to_normal";

    static DungeonHardSwitchControl* create();

    ~DungeonHardSwitchControl() override;

    // Shows the mode without telling the delegate.
    void setOn(bool on);
    bool isOn() const { return on_; }
    void setDelegate(DungeonHardSwitchControlDelegate* delegate) { delegate_ = delegate; }
    DungeonHardSwitchControlDelegate* getDelegate() const { return delegate_; }
    engine::SamNode* getSwitchAnimation() const { return switchAnimation_; }

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;

private:
    bool takesTouch(engine::Touch* touch) const;
    void toggle();
    void onChanged(bool on);
    void addTouchListener();

    DungeonHardSwitchControlDelegate* delegate_ = nullptr;  // not owned
    engine::SamNode* switchAnimation_ = nullptr;            // a child, owned by the tree
    bool on_ = false;
};
