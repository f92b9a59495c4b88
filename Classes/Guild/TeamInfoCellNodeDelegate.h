#pragma once

class TeamInfoCellNode;

// Told of the buttons of a guild info cell; every operation does nothing by default.
class TeamInfoCellNodeDelegate {
public:
    virtual ~TeamInfoCellNodeDelegate() = default;

    virtual void onTeamInfoDetailPushed(TeamInfoCellNode* cell) { (void)cell; }
    virtual void onTeamInfoRequestPushed(TeamInfoCellNode* cell) { (void)cell; }
    // The leader's icon was held.
    virtual void onTeamInfoIconPushed(TeamInfoCellNode* cell) { (void)cell; }
    virtual void onTeamScoutAcceptPushed(TeamInfoCellNode* cell) { (void)cell; }
    virtual void onTeamScoutDenyPushed(TeamInfoCellNode* cell) { (void)cell; }
};
