#pragma once

#include <string>

#include "sandbox/Signing.h"

namespace engine {
class Dictionary;
}  // namespace engine

namespace sandbox {

struct PlayerRecord;
class World;

// The envelope checks of the game server: the form "request=...&signature=...", the request as
// a JSON object, the HMAC-SHA1 under the secret followed by the account id and the session id as
// far as the path's signing reaches, the player named by "user_id", and a timestamp within the
// allowed skew of the server's clock (which also refuses a request replayed later). Its own
// refusals are 401 (400 for a malformed envelope); a well-signed request of a banned player is
// 403. Main thread only.
class RequestGate {
public:
    static constexpr int kMalformedStatus = 400;
    static constexpr int kRefusedStatus = 401;
    // A request that names a banned player.
    static constexpr int kBannedStatus = 403;
    static constexpr long long kAllowedSkewSeconds = 300;

    struct Verdict {
        bool accepted = false;
        int httpStatus = 0;   // when refused
        std::string reason;   // when refused; never holds a request field
        engine::Dictionary* request = nullptr;  // autoreleased, when accepted
        PlayerRecord* player = nullptr;         // when the signing names one
    };

    RequestGate(World& world, std::string secret) : world_(world), secret_(std::move(secret)) {}

    Verdict check(Signing signing, const std::string& body, long long now) const;

private:
    static Verdict refuse(int httpStatus, const char* reason);

    World& world_;
    const std::string secret_;
};

}  // namespace sandbox
