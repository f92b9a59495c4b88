#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/stamina/recover": refills the stamina for rare stones. The owner sends it with a null
// dictionary.
class StaminaRecover : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/stamina/recover"; }
    // The new stamina and stone balance when the answer has all of them; completed(status) in
    // any case.
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // What the player is told about the last answer's status; empty for an unknown one.
    std::string getResponseMessage() const;
};

}  // namespace HomeApi
