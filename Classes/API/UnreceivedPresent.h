#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The presents waiting in the present box. The owner sends it with a null dictionary and both
// signing flags. An answer with its "coupons" reports its status (-1 when it has none) and marks
// the present box as fresh; one without reports 10000. Both through requestCompleted.
class UnreceivedPresent : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/mails"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
