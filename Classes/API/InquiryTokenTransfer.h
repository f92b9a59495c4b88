#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/inquiry_token/transfer": takes over an account with its user id and transfer token, signed
// with the secret alone. The owner stores the ids it answers; the endpoint stores nothing.
class InquiryTokenTransfer : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    void send(int userId, const std::string& token);
    std::string getPath() const override { return "/inquiry_token/transfer"; }
    // Status 1: completed(1) with the account's ids kept; otherwise failed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    int userId = 0;
    std::string accountId;
};

}  // namespace HomeApi
