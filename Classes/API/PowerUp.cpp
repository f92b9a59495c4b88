/*
 * Sends the positions of the units to use as materials and applies the grown unit from the answer,
 * keeping its "result" for the owner.
 */
#include "Classes/API/PowerUp.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/API/GrownUnitAnswer.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

namespace {

constexpr int kIncompleteAnswer = 10000;

}  // namespace

void PowerUp::send(const std::vector<int>& positions) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    engine::Array* materials = engine::Array::create();
    // The order of the positions is kept in the request.
    for (int position : positions) materials->add(engine::Number::create(position));
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(materials, "materials");
    sendRequest(request, true, true);
}

void PowerUp::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    // An answer that cannot be applied is reported as failed with 10000, whatever its own status,
    // and resultKivIndex keeps its earlier value.
    if (!GrownUnitAnswer::apply(body)) {
        tellFailed(this, kIncompleteAnswer);
        return;
    }
    resultKivIndex = body->intValue("result");
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
