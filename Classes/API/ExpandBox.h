#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/box/expand": enlarges the unit box for rare stones. The owner sends it with a null
// dictionary.
class ExpandBox : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/box/expand"; }
    // The new box size and stone balance when the answer has both; completed(status) in any case.
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
