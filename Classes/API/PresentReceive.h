#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Receives one present. Whatever the status, the answer's balances, units, decks and presents
// are applied; an answer with its "coupons" reports its status and marks the present box as
// fresh, one without reports 10000. Both through requestCompleted.
class PresentReceive : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "coupon_user_id" and the present's creation time as "created_at".
    void send(int couponUserId, long createdAt);

    std::string getPath() const override { return "/coupon/receive"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
