#include "Classes/API/Evolve.h"

#include "Classes/API/GrownUnitAnswer.h"
#include "Classes/API/BoxPositions.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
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
    setResultKivIndex(-1);
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(BoxPositions::heldInBox(positions), "materials");
    sendRequest(request, true, true);
}

void Evolve::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status != kSuccess) {
        if (getDelegate() != nullptr) getDelegate()->requestCompleted(this, status);
        return;
    }
    const engine::Dictionary* body = responseDictionary;
    bool unitsOk = GrownUnitAnswer::apply(body);
    bool decksOk = DataManager::getInstance()->updateDeckWithDictionary(body);
    if (!unitsOk || !decksOk) {
        if (getDelegate() != nullptr) getDelegate()->requestFailed(this, kIncompleteAnswer);
        return;
    }
    setResultKivIndex(body->intValue("result"));
    if (getDelegate() != nullptr) getDelegate()->requestCompleted(this, kSuccess);
}

}  // namespace HomeApi
