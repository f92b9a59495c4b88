#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The guild offers a player to join it. The server answers 1 or -6 (the guild is full). The owner
// hears the status through requestCompleted.
class UserScout : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "target_id".
    bool sendPostUserScout(int targetUserId);

    std::string getPath() const override { return "/user/scout"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
