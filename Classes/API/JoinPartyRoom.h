#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Joins a party room by its number; the answer names the room server that holds it.
class JoinPartyRoom : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;

    void sendRequest(int roomId);

    std::string getPath() const override { return "/rooms/join"; }
    bool isUseRapidJson() override { return true; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    std::string roomServer;
};

}  // namespace HomeApi
