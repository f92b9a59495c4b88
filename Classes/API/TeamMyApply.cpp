/*
 * Turns the answer about the player's applications into new guild objects and adds a leader to
 * each. The guilds are built first, then a second pass over the same entries fills in the leaders.
 */
#include "Classes/API/TeamMyApply.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/Guild/Team.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kLeaderRole = 1;

// Leaves the team's leader fields untouched when the entry has no members or none of them has the
// leader role.
void readLeader(Team* team, const engine::Dictionary* entry) {
    const engine::Array* members = entry != nullptr ? entry->getArray("members") : nullptr;
    if (members == nullptr) return;
    for (std::size_t i = 0; i < members->count(); ++i) {
        const engine::Dictionary* member = members->getDictionary(i);
        // A member without a role is passed over before the role is read as a number.
        if (member == nullptr || member->getNumber("role") == nullptr) continue;
        if (member->intValue("role") != kLeaderRole) continue;
        team->setLeaderName(member->stringValue("name"));
        const engine::Array* deck = member->getArray("deck_kivs");
        const engine::Dictionary* firstUnit = deck != nullptr ? deck->getDictionary(0) : nullptr;
        // 0 means that the leader has no first deck unit.
        team->leaderAvatarKivId = firstUnit != nullptr ? firstUnit->intValue("id") : 0;
        return;
    }
}

}  // namespace

std::vector<Team*> TeamMyApply::getTeams() const {
    if (responseDictionary == nullptr) return {};
    const engine::Array* entries = responseDictionary->getArray("teams");
    std::vector<Team*> teams = newTeamsInOrder(entries, AtEmptyElement::Stop);
    // Guild i matches entry i only because building stops at the first empty element; skipping it
    // instead would give later guilds the wrong leaders.
    for (std::size_t i = 0; i < teams.size(); ++i) readLeader(teams[i], entries->getDictionary(i));
    return teams;
}

void TeamMyApply::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
