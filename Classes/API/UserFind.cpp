/*
 * Sends the player search and reads lists out of its answer on request. Nothing is copied when the
 * answer arrives: the owner is only told the status, and each reader walks responseDictionary
 * anew, so a reader gives the result of whatever answer is held at that moment.
 */
#include "Classes/API/UserFind.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

bool UserFind::sendPostUserFind(int teamScale, int atmosphere1, int atmosphere2, int playTime, int orderBy) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_scale", teamScale);
    setNumber(request, "atmosphere1", atmosphere1);
    setNumber(request, "atmosphere2", atmosphere2);
    setNumber(request, "play_time", playTime);
    setNumber(request, "order_by", orderBy);
    sendRequest(request, true, true);
    return true;
}

std::vector<Player*> UserFind::getUsersFromResponse(UserTypes type) const {
    // With no answer held the result is an empty list, the same as for an unknown type.
    if (responseDictionary == nullptr) return {};
    const char* key = type == Users ? "users" : type == NewUsers ? "new_users" : nullptr;
    if (key == nullptr) return {};
    return newPlayersInOrder(responseDictionary->getArray(key), AtEmptyElement::Stop);
}

std::vector<int> UserFind::getScoutedUserIdxes() const {
    std::vector<int> positions;
    const engine::Array* users = responseDictionary != nullptr ? responseDictionary->getArray("users") : nullptr;
    if (users == nullptr) return positions;
    // Ends at the first empty element, the same stop rule that getUsersFromResponse asks for, so
    // both readers cover the same leading part of the array.
    for (std::size_t i = 0; i < users->count() && !isEmptyElement(users, i); ++i) {
        const engine::Dictionary* user = users->getDictionary(i);
        if (user == nullptr) continue;
        // Three users with "scouted" 0, 1 and 1, the last without a "user_id", give {1}.
        if (user->intValue("scouted") > 0 && user->getNumber("user_id") != nullptr) {
            positions.push_back(static_cast<int>(i));
        }
    }
    return positions;
}

void UserFind::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
