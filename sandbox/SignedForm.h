#pragma once

#include <optional>
#include <string>

namespace sandbox {

// The body of a game-server request: "request=<percent-encoded JSON>&signature=<hex digest>",
// and the HMAC-SHA1 that signs it. Stateless; thread-safe.
class SignedForm {
public:
    struct Fields {
        std::string requestJson;
        std::string signature;
    };

    // The two fields, decoded; nothing when the body is not exactly those two fields.
    static std::optional<Fields> parse(const std::string& body);
    // HMAC-SHA1 of the text under the key, as 40 lower-case hex digits.
    static std::string hmacSha1Hex(const std::string& key, const std::string& text);
    // Form decoding as web servers do it: "+" is a space, "%XX" one byte; nothing when a
    // percent sign is not followed by two hex digits.
    static std::optional<std::string> decode(const std::string& text);
    // Constant-time comparison, so that a refusal does not tell how much of a digest matched.
    static bool sameDigest(const std::string& left, const std::string& right);
};

}  // namespace sandbox
