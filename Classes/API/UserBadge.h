#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/user/badge": the counts behind the home screen's badges. The owner sends it with a null
// dictionary.
class UserBadge : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/user/badge"; }
    // Status 1: the new-event-stage flag and the present count, then completed(1); otherwise
    // failed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    int getCouponUnreceived() const { return couponUnreceived; }

private:
    int couponUnreceived = 0;
};

}  // namespace HomeApi
