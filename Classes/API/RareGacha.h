#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

namespace kiv {
class Kiv;
}

namespace HomeApi {

// "/lot/rare": draws one or eleven units for rare stones.
class RareGacha : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Each empties the drawn units first.
    void drawRequest(int quantity);
    void sendDrawOneRequest() { drawRequest(1); }
    void sendDraw11Request() { drawRequest(11); }
    std::string getPath() const override { return "/lot/rare"; }
    // The unit list and the stones, each when present, the drawn units from "got", then
    // completed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The units of the last draw, in box order; they belong to the player's unit list.
    std::vector<kiv::Kiv*> resultKivs;
};

}  // namespace HomeApi
