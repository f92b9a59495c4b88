#pragma once

#include <string>

class Team;

// One row of the guild ranking. Copying gives the copy a guild of its own.
class Ranker {
public:
    Ranker() = default;
    Ranker(const Ranker& other);
    Ranker& operator=(const Ranker&) = delete;

    virtual std::string getLeaderName() const { return leaderName; }
    virtual void setLeaderName(std::string value) { leaderName = std::move(value); }
    virtual std::string getTeamName() const { return teamName; }
    virtual void setTeamName(std::string value) { teamName = std::move(value); }
    virtual int getTeamId() const { return teamId; }
    virtual void setTeamId(int value) { teamId = value; }
    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual int getDisplayRank() const { return displayRank; }
    virtual void setDisplayRank(int value) { displayRank = value; }
    virtual int getDBRank() const { return dbRank; }
    virtual void setDBRank(int value) { dbRank = value; }
    virtual int getLeaderUserId() const { return leaderUserId; }
    virtual void setLeaderUserId(int value) { leaderUserId = value; }
    virtual int getMemberCount() const { return memberCount; }
    virtual void setMemberCount(int value) { memberCount = value; }
    virtual int getMemberMaxCount() const { return memberMaxCount; }
    virtual void setMemberMaxCount(int value) { memberMaxCount = value; }
    virtual int getAcceptPolicy() const { return acceptPolicy; }
    virtual void setAcceptPolicy(int value) { acceptPolicy = value; }
    virtual int getIconId() const { return iconId; }
    virtual void setIconId(int value) { iconId = value; }
    virtual ~Ranker();

    // Takes ownership of the guild and deletes the one held before.
    void attachTeam(Team* details);

    std::string leaderName;
    std::string teamName;
    int teamId = -1;
    int score = -1;
    int displayRank = -1;
    // Always read from the ranking entry.
    int dbRank = 0;
    int leaderUserId = -1;
    int memberCount = 0;
    int memberMaxCount = 0;
    // No answer fills it.
    int acceptPolicy = -1;
    // Master id of the leader's avatar unit.
    int iconId = 0;
    // Owned; the ranking screen attaches the guild's details. May be null.
    Team* team = nullptr;
};
