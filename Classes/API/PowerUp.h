#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/powerup": feeds up to five material units to a base unit, all named by box position.
class PowerUp : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // The base first, then the materials, sent as given.
    void send(const std::vector<int>& positions);
    std::string getPath() const override { return "/powerup"; }
    // With the gold, the units and all six decks present: applies them, keeps "result" and is
    // completed with the status (the success grade 1 to 3). Otherwise failed(10000).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The box position of the grown unit after a successful answer.
    int resultKivIndex = 0;
};

}  // namespace HomeApi
