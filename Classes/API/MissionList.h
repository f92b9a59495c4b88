#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The player's missions. The owner sends it with a null dictionary and both signing flags. On
// success the missions are replaced and the owner hears requestCompleted(1); a refusal reaches
// its requestFailed with the server's status.
class MissionList : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/mission/list"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
