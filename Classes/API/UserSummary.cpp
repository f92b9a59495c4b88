/*
 * Asks for players by id and keeps the ones answered, owning one reference on each. The references
 * are dropped when the next answer arrives or the endpoint is destroyed.
 */
#include "Classes/API/UserSummary.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

UserSummary::~UserSummary() { releaseUsers(); }

bool UserSummary::sendRequestUserSummary(std::vector<int> userIds) {
    engine::Array* ids = engine::Array::create();
    for (int id : userIds) ids->add(engine::Number::create(id));
    engine::Dictionary* request = newRequestDictionary();
    request->set(ids, "user_ids");
    sendRequest(request, true, true);
    return true;
}

// Clearing after the releases keeps a later call, such as the destructor's, from releasing the
// same players twice.
void UserSummary::releaseUsers() {
    for (Player* player : users) player->release();
    users.clear();
}

void UserSummary::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Must come before the assignment, which would otherwise lose the old pointers with their
    // references still held.
    releaseUsers();
    users = newPlayersLastFirst(responseDictionary->getArray("users"), AtEmptyElement::Stop);
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
