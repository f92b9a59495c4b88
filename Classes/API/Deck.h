#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/deck": saves the player's six decks and the current deck.
class Deck : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // The decks as the cached player holds them now.
    void sendDecks();
    std::string getPath() const override { return "/deck"; }
    // Applies the answer's decks; completed(status) when all six were there, else
    // failed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
