#pragma once

#include <optional>
#include <string>

// The frame of one battle request: {"body": the percent-encoded body, "signature": the hex
// HMAC-SHA1 of the body as it is, before the encoding, under the battle signing key}.
class BattleMessageSigner {
public:
    struct SignedFrame {
        std::string signature;
        std::string text;
    };

    // Nothing when the digest cannot be computed.
    static std::optional<SignedFrame> sign(const std::string& body);
};
