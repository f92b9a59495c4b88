#pragma once

class KivSwitchControl;

// Told when the player turns a KivSwitchControl on or off.
class KivSwitchControlDelegate {
public:
    virtual void onSwitchChanged(KivSwitchControl* control, bool on) = 0;

protected:
    ~KivSwitchControlDelegate() = default;
};
