#pragma once

#include <array>
#include <cstddef>
#include <string>

// The build's settings: the cipher of the forbidden-word list and the host names and addresses of
// the server environments. Each has a compiled-in default that a build may replace with a
// definition of the macro named beside it. The hosts can also be replaced while running, so that
// the desktop host and the tests can point every environment at loopback; after the engine's
// singletons are destroyed they read their defaults again. Main thread only.
//
// The cipher is a secret: it is never logged.

// 64 hex digits: the 16-byte AES-128 key followed by the 16-byte initialisation vector.
#ifndef KIV_WORD_LIST_CIPHER
#define KIV_WORD_LIST_CIPHER "5a3c91e07b24d8f61e9a40c7b35d2f88c41f7a0e93b6d25874e0a1c6f92b3d57"
#endif
#ifndef KIV_PRODUCTION_HOST
#define KIV_PRODUCTION_HOST "game.kiv.example"
#endif
#ifndef KIV_STAGING_HOST
#define KIV_STAGING_HOST "staging.kiv.example"
#endif
#ifndef KIV_DEVELOPMENT_HOST
#define KIV_DEVELOPMENT_HOST "development.kiv.example"
#endif
#ifndef KIV_TIME_DEBUG_ADDRESS
#define KIV_TIME_DEBUG_ADDRESS "192.0.2.10"
#endif
#ifndef KIV_TUNING_ADDRESS
#define KIV_TUNING_ADDRESS "192.0.2.20"
#endif
#ifndef KIV_LOCAL_ADDRESS
#define KIV_LOCAL_ADDRESS "127.0.0.1"
#endif

class GameSettings {
public:
    static constexpr std::size_t kCipherBlockSize = 16;
    // Key first, then the vector, next to each other.
    using WordListCipher = std::array<unsigned char, 2 * kCipherBlockSize>;

    struct ServerHosts {
        std::string production = KIV_PRODUCTION_HOST;
        std::string staging = KIV_STAGING_HOST;
        std::string development = KIV_DEVELOPMENT_HOST;
        std::string timeDebug = KIV_TIME_DEBUG_ADDRESS;
        std::string tuning = KIV_TUNING_ADDRESS;
        std::string local = KIV_LOCAL_ADDRESS;
    };

    static const WordListCipher& wordListCipher();
    static const unsigned char* wordListKey() { return wordListCipher().data(); }
    static const unsigned char* wordListIv() { return wordListCipher().data() + kCipherBlockSize; }

    static const ServerHosts& serverHosts();
    static void setServerHosts(const ServerHosts& hosts);

private:
    static void restoreServerHosts();
};
