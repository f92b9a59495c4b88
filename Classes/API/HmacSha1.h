#pragma once

#include <cstddef>
#include <string>

// The digest that signs the game server's requests and the battle server's messages.
namespace kiv {

// HMAC-SHA1 of the text under the key as 40 lower-case hex digits; empty when the computation
// fails. Thread-safe.
std::string hmacSha1Hex(const std::string& key, const std::string& text);

// Two lower-case hex digits per byte.
std::string lowerHex(const unsigned char* bytes, std::size_t length);

}  // namespace kiv
