#pragma once

class KivSwitchControl;

// Told by the options' content of what the screen acts on: a switch the player turned (the
// layout switch aside) and a press of a night-mode time button.
class OptionContentLayerDelegate {
public:
    enum NotificationButtonTypes : int { StartTime = 0, EndTime = 1 };

    virtual void notificationSwitchChanged(KivSwitchControl* control) = 0;
    virtual void onButtonPressed(NotificationButtonTypes type) = 0;

protected:
    ~OptionContentLayerDelegate() = default;
};
