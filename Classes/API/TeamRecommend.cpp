/*
 * Asks for recommended guilds and keeps the raw list of the last answer, from which guild objects
 * are built anew on each call. The list is reference counted: the handler retains the new one
 * after releasing the old, and the destructor releases the last.
 */
#include "Classes/API/TeamRecommend.h"

#include <algorithm>

#include "Classes/API/EndpointSupport.h"
#include "Classes/Guild/Team.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Random.h"

namespace HomeApi {

TeamRecommend::~TeamRecommend() {
    if (teams != nullptr) teams->release();
}

bool TeamRecommend::sendPostTeamRecommend(int userId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "user_id", userId);
    sendRequest(request, true, true);
    return true;
}

std::vector<Team*> TeamRecommend::getTeams() const { return newTeamsInOrder(teams, AtEmptyElement::Stop); }

// Builds the whole list, then deletes all but the guild it returns. With ids 3, 7 and 9 and teamId
// 7, guild 7 goes first, then 3 and 9 are shuffled and the second of them is deleted.
Team* TeamRecommend::getTeamByRandomExceptSpecified(int teamId) const {
    std::vector<Team*> candidates = getTeams();
    auto current =
        std::find_if(candidates.begin(), candidates.end(), [teamId](Team* team) { return team->getTeamId() == teamId; });
    if (current != candidates.end()) {
        delete *current;
        candidates.erase(current);
    }
    if (candidates.empty()) return nullptr;
    engine::random::shuffle(candidates);
    for (std::size_t i = 1; i < candidates.size(); ++i) delete candidates[i];
    return candidates.front();
}

void TeamRecommend::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    if (teams != nullptr) teams->release();
    teams = responseDictionary->getArray("teams");
    // Keeps the list usable by later calls, whatever becomes of the answer that held it.
    if (teams != nullptr) teams->retain();
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
