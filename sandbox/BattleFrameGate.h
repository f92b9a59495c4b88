#pragma once

#include <string>

namespace engine {
class Dictionary;
}

namespace sandbox {

// The checks of a battle client's frame: a JSON object whose "body" is the percent-encoded
// request and whose "signature" is the HMAC-SHA1 of the decoded body under the battle key; the
// request a JSON object with a "timestamp" within the allowed skew of the server's clock and a
// numeric "player_id". Binding the player to a connection is the server's. Main thread only.
class BattleFrameGate {
public:
    static constexpr long long kAllowedSkewSeconds = 300;

    struct Verdict {
        bool accepted = false;
        std::string reason;                     // when refused; never holds the body or signature
        engine::Dictionary* request = nullptr;  // autoreleased, when accepted
        int playerId = 0;
    };

    explicit BattleFrameGate(std::string signingKey) : signingKey_(std::move(signingKey)) {}

    Verdict check(const std::string& frame, long long now) const;

private:
    static Verdict refuse(const char* reason);

    std::string signingKey_;
};

}  // namespace sandbox
