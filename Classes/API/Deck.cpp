/*
 * Copies the cached player's decks into one request and writes the answered decks back into the
 * cache. The request is built from the cache at the moment of sending, so changes have to be in
 * the cached player before sendDecks is called. The delegate hears of success or failure according
 * to whether the answered decks could be applied.
 */
#include "Classes/API/Deck.h"

#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

namespace {

// "deck" for the first, then "deck2" to "deck6".
std::string deckKey(int deck) { return deck == 0 ? "deck" : "deck" + std::to_string(deck + 1); }

engine::Array* positionsArray(const Player::Deck& positions) {
    engine::Array* array = engine::Array::create();
    for (int position : positions) array->add(engine::Number::create(position));
    return array;
}

}  // namespace

void Deck::sendDecks() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    const Player* player = DataManager::getInstance()->getPlayer();
    engine::Dictionary* request = engine::Dictionary::create();
    // Counted from 1 like the deck keys: index 2 is sent as 3 and means "deck3".
    request->set(engine::Number::create(player->getCurrentDeckIndex() + 1), "current_deck");
    for (int deck = 0; deck < Player::kDeckCount; ++deck) {
        request->set(positionsArray(player->getDeckAtIndex(deck)), deckKey(deck));
    }
    sendRequest(request, true, true);
}

void Deck::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // Runs before the delegate check, so the cache is updated even when nobody listens.
    bool decksOk = DataManager::getInstance()->updateDeckWithDictionary(responseDictionary);
    if (getDelegate() == nullptr) return;
    if (decksOk) {
        getDelegate()->requestCompleted(this, getStatusCode());
    } else {
        getDelegate()->requestFailed(this, getStatusCode());
    }
}

}  // namespace HomeApi
