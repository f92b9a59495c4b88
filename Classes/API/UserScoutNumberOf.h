#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// How many scout offers the player has received. The owner sends it with a null dictionary and
// both signing flags.
class UserScoutNumberOf : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // The count of the last answer; 0 when it carried none.
    int getScoutsNumber() const { return scoutsNumber; }

    std::string getPath() const override { return "/user/scout/number_of"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    int scoutsNumber = 0;
};

}  // namespace HomeApi
