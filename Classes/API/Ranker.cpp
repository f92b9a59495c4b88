/*
 * Manages the one owned pointer of a ranking row: copying clones the guild, and destroying the row
 * or attaching another guild deletes it, so a copy never shares its Team with the original.
 */
#include "Classes/API/Ranker.h"

#include "Classes/Guild/Team.h"

Ranker::Ranker(const Ranker& other)
    : leaderName(other.getLeaderName()),
      teamName(other.getTeamName()),
      teamId(other.getTeamId()),
      score(other.getScore()),
      displayRank(other.getDisplayRank()),
      dbRank(other.getDBRank()),
      leaderUserId(other.getLeaderUserId()),
      memberCount(other.getMemberCount()),
      memberMaxCount(other.getMemberMaxCount()),
      acceptPolicy(other.getAcceptPolicy()),
      iconId(other.getIconId()),
      team(other.team != nullptr ? new Team(*other.team) : nullptr) {}

Ranker::~Ranker() { delete team; }

void Ranker::attachTeam(Team* details) {
    // Attaching the guild already held would otherwise delete it and keep a dangling pointer.
    if (details == team) return;
    delete team;
    team = details;
}
