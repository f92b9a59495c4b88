#pragma once

class TeamApplyPopupLayer;

// Told how the join, apply or withdraw popup ends.
class TeamApplyPopupLayerDelegate {
public:
    virtual ~TeamApplyPopupLayerDelegate() = default;

    // The result's info button (or a touch outside the result), with the server's status.
    virtual void onTeamApplyPopupResultInfoPushed(TeamApplyPopupLayer* popup, int status) = 0;
    virtual void onTeamApplyPopupResultOKPushed(TeamApplyPopupLayer* popup) = 0;
    // The popup has played its way out and leaves its parent.
    virtual void onTeamApplyPopupClosed(TeamApplyPopupLayer* popup) { (void)popup; }
};
