#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The player leaves their guild. The owner sends it with a null dictionary and both signing flags;
// the server answers 1. The owner hears the status through requestCompleted.
class TeamLeave : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/team/leave"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
