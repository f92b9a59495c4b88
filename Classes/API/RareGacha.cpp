/*
 * Draws the given quantity of units and keeps pointers to them. The answer updates the unit list
 * and the stone balance where it holds them, whatever the status, and the owner then hears that
 * status.
 */
#include "Classes/API/RareGacha.h"

#include "Classes/API/DrawnKivs.h"
#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

void RareGacha::drawRequest(int quantity) {
    QVLogger::log(QVLogger::Debug, "%s:%d quantity=%d", __PRETTY_FUNCTION__, __LINE__, quantity);
    resultKivs.clear();
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(quantity), "quantity");
    sendRequest(request, true, true);
}

void RareGacha::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    DataManager* data = DataManager::getInstance();
    if (body->getArray("kivs") != nullptr) data->updateKivsWithArray(body->getArray("kivs"));
    // Comes after the unit list update, since the drawn units belong to that list and must be
    // taken from its new state.
    resultKivs = DrawnKivs::markLastOfBox(body->getArray("got"));
    if (body->getNumber("vc") != nullptr) data->getPlayer()->setVirtualCurrency(body->intValue("vc"));
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
