#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/user/comment/update": the player's profile comment.
class UserCommentUpdate : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    void sendPostUserCommentUpdate(const std::string& comment);
    std::string getPath() const override { return "/user/comment/update"; }
    // Status 1 writes the answer's user fields; completed(status) in any case.
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
