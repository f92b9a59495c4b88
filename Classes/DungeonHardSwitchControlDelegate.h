#pragma once

class DungeonHardSwitchControl;

// Told when the player flips the normal/hard switch (never when code sets it).
class DungeonHardSwitchControlDelegate {
public:
    virtual void onSwitchChanged(DungeonHardSwitchControl* control, bool on) = 0;

protected:
    ~DungeonHardSwitchControlDelegate() = default;
};
