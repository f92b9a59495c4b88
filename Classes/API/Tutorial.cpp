/*
 * Sends a tutorial step to the server under the key "tutorial" and reports the status of the
 * answer. The step goes out as given, without a check, and is not kept in the object.
 */
#include "Classes/API/Tutorial.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace HomeApi {

void Tutorial::send(const std::string& step) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, step.c_str());
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::String::create(step), "tutorial");
    sendRequest(request, true, true);
}

void Tutorial::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
