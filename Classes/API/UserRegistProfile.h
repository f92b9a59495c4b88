#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Registers the player's scout profile (the values of the guild condition lists). The server
// answers 1 or -1 (a guild leader must hand the leadership over first); the owner hears the
// status through requestCompleted.
class UserRegistProfile : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;

    // Sends all four conditions, 0 included.
    void sendRequest(int teamScale, int atmosphere1, int atmosphere2, int playTime);

    std::string getPath() const override { return "/user/regist_profile"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
