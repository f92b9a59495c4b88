/*
 * Copies the balances, units and decks of an answer onto the cached player, touching a balance or
 * the unit list only when its key is there, so a partial answer leaves the others unchanged.
 */
#include "Classes/API/PresentAnswer.h"

#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

void PresentAnswer::apply(const engine::Dictionary* body) {
    DataManager* data = DataManager::sharedDataManager();
    Player* player = data->getPlayer();
    if (const engine::Number* vc = body->getNumber("vc")) player->setVirtualCurrency(vc->intValue());
    if (const engine::Number* coin = body->getNumber("coin")) player->setCoin(coin->intValue());
    if (const engine::Number* friendPoint = body->getNumber("friend_point")) {
        player->setFriendPoint(friendPoint->intValue());
    }
    if (const engine::Array* kivs = body->getArray("kivs")) data->updateKivsWithArray(kivs);
    int currentDeck = body->intValue("current_deck");
    // Decks count from 1 in the answer and from 0 here, so 3 becomes index 2; 0 or below keeps the
    // current choice.
    if (currentDeck > 0) player->setCurrentDeckIndex(currentDeck - 1);
    data->updateDeckWithDictionary(body);
}

}  // namespace HomeApi
