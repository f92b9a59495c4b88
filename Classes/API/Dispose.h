#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/dispose": sells units, named by box position.
class Dispose : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Positions outside the box are left out.
    void send(const std::vector<int>& positions);
    std::string getPath() const override { return "/dispose"; }
    // Applies the gold and units, the current deck and the decks; completed(status) when the
    // gold, the units and all six decks were there, else completed(10000).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    static bool applyUnits(const engine::Dictionary* body);
    static void applyCurrentDeck(const engine::Dictionary* body);
};

}  // namespace HomeApi
