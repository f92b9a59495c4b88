/*
 * Takes the stone balance and the box size from the answer into the player, then tells the owner.
 */
#include "Classes/API/ExpandBox.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void ExpandBox::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    // One missing number leaves both values as they were, so the balance and the box size change
    // together or not at all.
    if (body->getNumber("status") != nullptr && body->getNumber("box_capacity") != nullptr &&
        body->getNumber("vc") != nullptr) {
        Player* player = DataManager::getInstance()->getPlayer();
        player->setVirtualCurrency(body->intValue("vc"));
        player->setBoxSize(body->intValue("box_capacity"));
    }
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
