#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

class Player;

namespace HomeApi {

// The search for players who want to be scouted (the values of the guild condition lists). The
// answer stays in responseDictionary for the readers.
class UserFind : public HomeApiAccessor {
public:
    // Which list of the answer a reader takes.
    enum UserTypes { Users = 0, NewUsers = 1 };

    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends all five conditions, 0 included.
    bool sendPostUserFind(int teamScale, int atmosphere1, int atmosphere2, int playTime, int orderBy);
    // New players, in order up to the first empty element; the caller holds one reference on each.
    std::vector<Player*> getUsers() const { return getUsersFromResponse(Users); }
    std::vector<Player*> getNewUsers() const { return getUsersFromResponse(NewUsers); }
    // Empty for any other type.
    std::vector<Player*> getUsersFromResponse(UserTypes type) const;
    // The positions in getUsers of the players already scouted: "scouted" above 0 and a number
    // "user_id".
    std::vector<int> getScoutedUserIdxes() const;

    std::string getPath() const override { return "/user/find"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
