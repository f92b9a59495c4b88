#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

namespace kiv {
class Kiv;
}

namespace HomeApi {

// "/lot/normal": draws units for friend points.
class FriendGacha : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Empties the drawn units first.
    void drawRequest(int quantity);
    std::string getPath() const override { return "/lot/normal"; }
    // The unit list and friend points when the answer has both (and a status), the drawn units
    // from "got", then completed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The units of the last draw, in box order; they belong to the player's unit list.
    std::vector<kiv::Kiv*> resultKivs;
};

}  // namespace HomeApi
