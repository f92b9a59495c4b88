#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/API/ApiSettings.h"
#include "engine/testing/LoopbackHttpServer.h"

namespace testsupport {

// A game server on loopback HTTPS (the client verifies the test certificate) that checks every
// request as the real one does: the form "request=...&signature=...", the HMAC-SHA1 of the
// decoded JSON text under the secret followed by the account id and the session id as the
// endpoint's signing asks, and "user_id" present with the player's id exactly where the account
// is part of the key. A request that fails any check is answered kRefusedHttpStatus. Creating it
// points the game's production environment at it. Thread-safe.
class SigningGameServer {
public:
    // SecretOnlyNamingUser: signed with the secret alone, and the request itself names the player
    // it concerns (an account transfer) in "user_id".
    enum class Signing { AccountAndSession, AccountOnly, SecretOnly, SecretOnlyNamingUser };

    struct Answer {
        int httpStatus = 200;
        std::string body;
        double delaySeconds = 0;
        bool dropWithoutAnswer = false;
    };
    struct Received {
        std::string path;         // under the base URL, such as "/test/dict"
        std::string requestJson;  // decoded from the form
        std::string signature;
        bool accepted = false;
        std::string refusal;  // why it was refused
    };

    static constexpr int kRefusedHttpStatus = 401;
    static constexpr const char* kRootPath = "/v2.0";

    explicit SigningGameServer(std::string secret = ApiSettings::signingSecret());

    // The player the server knows; requests must be signed with these.
    void setCredentials(int userId, const std::string& accountId, const std::string& sessionId);
    // What a correctly signed request to the path is answered.
    void on(const std::string& path, Signing signing, Answer answer);
    std::vector<Received> received() const;

private:
    struct Credentials {
        int userId = 0;
        std::string accountId;
        std::string sessionId;
    };

    engine::testing::LoopbackHttpServer::Reply handle(const std::string& path, Signing signing, const Answer& answer,
                                                       const engine::testing::LoopbackHttpServer::Request& request);
    // Empty when the request passes, else the reason.
    std::string check(Signing signing, const std::string& json, const std::string& signature) const;
    void record(Received received);

    const std::string secret_;
    mutable std::mutex mutex_;
    Credentials credentials_;
    std::vector<Received> received_;
    engine::testing::LoopbackHttpServer server_;
};

}  // namespace testsupport
