#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Opens a party room for a stage with the player's current deck; the answer names the room and
// the room server that holds it.
class CreatePartyRoom : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;

    void sendRequest(int stageId);

    std::string getPath() const override { return "/rooms/create"; }
    bool isUseRapidJson() override { return true; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    std::string roomServer;
    int roomId = 0;
};

}  // namespace HomeApi
