#pragma once

class RankingCellNode;

// Told by a ranking row of touches on its leader's icon and its info button.
class RankingCellNodeDelegate {
public:
    // The icon was held long enough: the leader's profile.
    virtual void onLeaderIconPushed(RankingCellNode* cell) = 0;
    // Any touch event on the icon, before the row handles it.
    virtual void onLeaderIconTapped(RankingCellNode* cell) = 0;
    virtual void onInfoButtonPushed(RankingCellNode* cell) = 0;

protected:
    ~RankingCellNodeDelegate() = default;
};
