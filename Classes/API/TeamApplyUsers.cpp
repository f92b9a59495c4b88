/*
 * Keeps the stored applicant count in step with the server and builds player objects from the
 * answer on demand.
 */
#include "Classes/API/TeamApplyUsers.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

std::vector<Player*> TeamApplyUsers::getApplyUsers() const {
    // No answer has been kept yet, so the list is empty.
    if (responseDictionary == nullptr) return {};
    return newPlayersLastFirst(responseDictionary->getArray("users"), AtEmptyElement::Skip);
}

void TeamApplyUsers::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // An empty list stores 0, while an answer without "users" leaves the earlier count.
    if (const engine::Array* users = responseDictionary->getArray("users")) {
        kiv::SaveDataManager::getInstance()->setApplyUserCount(static_cast<int>(users->count()));
    }
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
