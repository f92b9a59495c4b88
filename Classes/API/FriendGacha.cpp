/*
 * Draws units and finds them again in the player's own list. The answer's box is stored first, and
 * the drawn units are then picked from its end.
 */
#include "Classes/API/FriendGacha.h"

#include "Classes/API/DrawnKivs.h"
#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

void FriendGacha::drawRequest(int quantity) {
    QVLogger::log(QVLogger::Debug, "%s:%d quantity=%d", __PRETTY_FUNCTION__, __LINE__, quantity);
    // A request that fails never reaches onResponseParsed, so without this the units of the
    // previous draw would remain here.
    resultKivs.clear();
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(quantity), "quantity");
    sendRequest(request, true, true);
}

void FriendGacha::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    if (body->getNumber("status") != nullptr && body->getNumber("friend_point") != nullptr &&
        body->getArray("kivs") != nullptr) {
        DataManager* data = DataManager::getInstance();
        data->updateKivsWithArray(body->getArray("kivs"));
        data->getPlayer()->setFriendPoint(body->intValue("friend_point"));
    }
    // Has to follow the unit update above, since DrawnKivs counts back from the end of the list as
    // it stands now.
    resultKivs = DrawnKivs::markLastOfBox(body->getArray("got"));
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
