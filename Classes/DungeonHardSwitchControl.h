#pragma once

#include "engine/core/Layer.h"

class DungeonHardSwitchControlDelegate;

// The normal/hard mode switch of the stage lists. Starts in normal mode, with no delegate and no
// switch animation.
class DungeonHardSwitchControl : public engine::Layer {
public:
    static DungeonHardSwitchControl* create();

    bool isOn() const { return on_; }
    DungeonHardSwitchControlDelegate* getDelegate() const { return delegate_; }
    engine::Node* getSwitchAnimation() const { return switchAnimation_; }

private:
    DungeonHardSwitchControlDelegate* delegate_ = nullptr;  // not owned
    engine::Node* switchAnimation_ = nullptr;               // a child, owned by the tree
    bool on_ = false;
};
