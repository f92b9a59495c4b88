/*
 * Sends box positions as "materials" and applies the grown unit's answer through GrownUnitAnswer.
 * The result position is published only after the new box is in place.
 */
#include "Classes/API/Evolve.h"

#include "Classes/API/BoxPositions.h"
#include "Classes/API/EndpointSupport.h"
#include "Classes/API/GrownUnitAnswer.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;
constexpr int kIncompleteAnswer = 10000;

}  // namespace

void Evolve::send(const std::vector<int>& positions) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // Cleared before sending, so that a refused, failed or incomplete request does not leave the
    // position from an earlier evolution.
    setResultKivIndex(-1);
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(BoxPositions::heldInBox(positions), "materials");
    sendRequest(request, true, true);
}

void Evolve::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status != kSuccess) {
        tellCompleted(this, status);
        return;
    }
    const engine::Dictionary* body = responseDictionary;
    // A false result can also mean that only decks were missing; the gold and the units are then
    // already applied.
    if (!GrownUnitAnswer::apply(body)) {
        tellFailed(this, kIncompleteAnswer);
        return;
    }
    setResultKivIndex(body->intValue("result"));
    tellCompleted(this, kSuccess);
}

}  // namespace HomeApi
