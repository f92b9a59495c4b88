#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/regist_token": ties the device's push token to the player. Nobody waits for it: the token
// becomes the stored one only once the server has accepted it. The token is never logged.
class TokenRegister : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;

    // Autoreleased, without a delegate; the request in flight keeps it alive.
    static TokenRegister* create();

    void sendRequest(const std::string& token);
    std::string getPath() const override { return "/regist_token"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
