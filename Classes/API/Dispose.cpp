/*
 * Sends the box positions of the units to sell, then brings the cached player in line with the
 * answer. Units, current deck and decks are applied in turn, and a failure in one does not stop
 * the next. The outcome reaches the delegate as a completion in both cases, so the owner has to
 * look at the status.
 */
#include "Classes/API/Dispose.h"

#include "Classes/API/BoxPositions.h"
#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

// Passed to completion in place of the answer's own status when units or decks were not applied.
constexpr int kIncompleteAnswer = 10000;

}  // namespace

void Dispose::send(const std::vector<int>& positions) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(BoxPositions::heldInBox(positions), "kivs");
    sendRequest(request, true, true);
}

void Dispose::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    bool unitsOk = applyUnits(body);
    applyCurrentDeck(body);
    bool decksOk = DataManager::getInstance()->updateDeckWithDictionary(body);
    int status = unitsOk && decksOk ? getStatusCode() : kIncompleteAnswer;
    tellCompleted(this, status);
}

bool Dispose::applyUnits(const engine::Dictionary* body) {
    // Checked together before anything is written, so the gold never changes without the units.
    if (body->getNumber("coin") == nullptr || body->getArray("kivs") == nullptr) return false;
    DataManager* data = DataManager::getInstance();
    data->getPlayer()->setCoin(body->intValue("coin"));
    data->updateKivsWithArray(body->getArray("kivs"));
    return true;
}

// The server counts decks from 1.
void Dispose::applyCurrentDeck(const engine::Dictionary* body) {
    int currentDeck = body->intValue("current_deck");
    // An answered 3 selects index 2; 0 or less leaves the current deck as it was.
    if (currentDeck > 0) DataManager::getInstance()->getPlayer()->setCurrentDeckIndex(currentDeck - 1);
}

}  // namespace HomeApi
