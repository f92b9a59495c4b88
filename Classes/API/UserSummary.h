#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

class Player;

namespace HomeApi {

// The public summaries of players by user id. Every answer replaces the players held.
class UserSummary : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    ~UserSummary() override;

    // Sends "user_ids", the ids in order.
    bool sendRequestUserSummary(std::vector<int> userIds);
    // The players of the last answer, last element first; the endpoint holds one reference on
    // each until the next answer or its destruction.
    const std::vector<Player*>& getUsers() const { return users; }

    std::string getPath() const override { return "/user/summary"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    void releaseUsers();

    std::vector<Player*> users;
};

}  // namespace HomeApi
