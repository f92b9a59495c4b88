#pragma once

class TeamMemberCell;

// Told of the buttons of a member row. Every operation does nothing unless the owner overrides
// it; the row itself never calls onScoutPushed.
class TeamMemberCellDelegate {
public:
    virtual void onKickPushed(TeamMemberCell* /*cell*/) {}
    virtual void onChangeLeaderPushed(TeamMemberCell* /*cell*/) {}
    virtual void onApplyDenyPushed(TeamMemberCell* /*cell*/) {}
    virtual void onApplyAcceptPushed(TeamMemberCell* /*cell*/) {}
    virtual void onScoutPushed(TeamMemberCell* /*cell*/) {}
    virtual void onIconPushed(TeamMemberCell* /*cell*/) {}

protected:
    ~TeamMemberCellDelegate() = default;
};
