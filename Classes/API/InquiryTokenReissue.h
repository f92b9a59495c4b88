#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/inquiry_token/reissue": a new account-transfer token for the signed-in player. The owner
// stores and shows it; the token is never logged.
class InquiryTokenReissue : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    void send();
    std::string getPath() const override { return "/inquiry_token/reissue"; }
    // Status 1: completed(1) with the token kept; otherwise failed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    std::string token;
};

}  // namespace HomeApi
