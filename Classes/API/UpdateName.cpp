/*
 * Sends the player's new name and reports the status. The name is also kept in a member from the
 * moment of sending, before the server has agreed, so it proves nothing until status 1 arrives.
 */
#include "Classes/API/UpdateName.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace HomeApi {

void UpdateName::send(const std::string& newName) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    name = newName;
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::String::create(name), "name");
    sendRequest(request, true, true);
}

void UpdateName::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                  const rapidjson::Document&) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
