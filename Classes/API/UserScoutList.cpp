/*
 * Rebuilds the list of offering guilds from each answer, then tells the owner.
 */
#include "Classes/API/UserScoutList.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void UserScoutList::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // Cleared whatever the status, so an answer without "teams" leaves an empty list and not the
    // previous guilds.
    teams.clear();
    if (const engine::Array* offers = responseDictionary->getArray("teams")) {
        for (std::size_t i = 0; i < offers->count(); ++i) {
            Team team;
            team.updateData(offers->getDictionary(i));
            teams.push_back(team);
        }
    }
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
