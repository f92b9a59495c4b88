#pragma once

class Team;

// Told by the ranking controller how its requests ended; on the main thread.
class RankingControllerDelegate {
public:
    virtual void onRankingRequestCompleted() = 0;
    virtual void onRankingRequestFailed(int status) = 0;
    // Whether earlier ranks were added, and how many rows.
    virtual void onRankingExpandRequestCompleted(bool top, int added) = 0;
    virtual void onTeamInfoRequestCompleted(Team* team) = 0;
    virtual void onTeamInfoRequestFailed() = 0;

protected:
    ~RankingControllerDelegate() = default;
};
