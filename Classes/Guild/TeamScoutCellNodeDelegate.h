#pragma once

class TeamScoutCellNode;

// Told what a player row of the leader's player search asks for.
class TeamScoutCellNodeDelegate {
public:
    virtual ~TeamScoutCellNodeDelegate() = default;
    // The row's face was held for 0.2 s: the player's profile.
    virtual void onScoutInfoDetailPushed(TeamScoutCellNode* cell) = 0;
    // The row's scout or withdraw button.
    virtual void onScoutInfoRequestPushed(TeamScoutCellNode* cell) = 0;
};
