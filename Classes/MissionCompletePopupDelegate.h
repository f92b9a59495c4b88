#pragma once

// Hears that the player closed the mission-complete popup.
class MissionCompletePopupDelegate {
public:
    virtual ~MissionCompletePopupDelegate() = default;
    virtual void onCompletePopupButtonPushed() = 0;
};
