/*
 * Searches for guilds by the given filters and builds Team objects from the answer when asked. The
 * answer handler only reports the status; the getters read the kept answer, so they are of use
 * once it has arrived.
 */
#include "Classes/API/TeamFind.h"

#include <algorithm>

#include "Classes/API/EndpointSupport.h"
#include "Classes/Guild/Team.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

// Zero stands for a filter that is not set, and its key is then left out of the request.
void setNumberUnlessZero(engine::Dictionary* request, const std::string& key, int value) {
    if (value != 0) setNumber(request, key, value);
}

}  // namespace

bool TeamFind::sendPostTeamFind(int acceptPolicy, int orderBy, bool forBeginner, int minLevel, int atmosphere1,
                                int atmosphere2, int playTime) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "for_beginner ", forBeginner ? 1 : 0);
    // Sent even when 0, unlike the filters below.
    setNumber(request, "accept_policy", acceptPolicy);
    setNumberUnlessZero(request, "min_level", minLevel);
    setNumberUnlessZero(request, "atmosphere1", atmosphere1);
    setNumberUnlessZero(request, "atmosphere2", atmosphere2);
    setNumberUnlessZero(request, "play_time", playTime);
    setNumberUnlessZero(request, "order_by", orderBy);
    QVLogger::log(QVLogger::Debug,
                  "%s:%d acceptPolicy:%d orderBy:%d forBeginner:%d minLevel:%d atmosphere1:%d atmosphere2:%d "
                  "playTime:%d",
                  __PRETTY_FUNCTION__, __LINE__, acceptPolicy, orderBy, forBeginner ? 1 : 0, minLevel, atmosphere1,
                  atmosphere2, playTime);
    sendRequest(request, true, true);
    return true;
}

// Each call builds new objects for the caller, so two calls do not share their teams. Before the
// first answer the list is empty.
std::vector<Team*> TeamFind::getTeams() const {
    if (responseDictionary == nullptr) return {};
    return newTeamsInOrder(responseDictionary->getArray("teams"), AtEmptyElement::Read);
}

// Leaves out the first team with the given id and keeps the order of the rest: ids 4, 7, 9 with
// teamId 7 give 4, 9. Without a match the full list is returned.
std::vector<Team*> TeamFind::getTeamsExceptSpecified(int teamId) const {
    std::vector<Team*> teams = getTeams();
    auto found = std::find_if(teams.begin(), teams.end(), [teamId](Team* team) { return team->getTeamId() == teamId; });
    if (found != teams.end()) {
        // The vector holds plain pointers, so erase alone would drop the entry but leave the
        // object behind; it has to be deleted while the iterator is still valid.
        delete *found;
        teams.erase(found);
    }
    return teams;
}

void TeamFind::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
