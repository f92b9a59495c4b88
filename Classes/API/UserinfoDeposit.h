#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/userinfo/deposit": the player's rare stones, free and paid. The owner sends it with a null
// dictionary.
class UserinfoDeposit : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/userinfo/deposit"; }
    // Both balances when both are numbers; completed(status) in any case.
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    int getNonpaid() const { return nonpaid; }
    int getPaid() const { return paid; }

private:
    int nonpaid = 0;
    int paid = 0;
};

}  // namespace HomeApi
