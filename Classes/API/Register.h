#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/register": makes the new player with a name and a starter unit and stores the account's
// ids and session. Signed with the secret alone.
class Register : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;

    void sendRequest(const std::string& name, int partner);
    std::string getPath() const override { return "/register"; }
    // Completed with a refusal's status; on status 1, completed(1) once the ids and the user
    // fields are stored, else completed(10000).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    bool storeAccount(const engine::Dictionary* body);
};

}  // namespace HomeApi
