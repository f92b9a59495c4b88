/*
 * Builds player objects on demand from the last answer and reports its status; before any answer
 * the list is simply empty, not an error.
 */
#include "Classes/API/TeamScoutList.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

std::vector<Player*> TeamScoutList::getUsers() const {
    if (responseDictionary == nullptr) return {};
    return newPlayersInOrder(responseDictionary->getArray("users"), AtEmptyElement::Stop);
}

void TeamScoutList::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
