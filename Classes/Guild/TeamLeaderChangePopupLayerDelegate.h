#pragma once

class TeamLeaderChangePopupLayer;

// Told when the hand-over popup's result has been closed.
class TeamLeaderChangePopupLayerDelegate {
public:
    virtual void onTeamLeaderChangePopupResultOKPushed(TeamLeaderChangePopupLayer* popup) = 0;

protected:
    ~TeamLeaderChangePopupLayerDelegate() = default;
};
