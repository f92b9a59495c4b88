#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "Classes/BuildSettings.h"

// The cipher of the forbidden-word list, the host names and addresses of the server environments
// and the base address of the static pages server, from the build's settings (BuildSettings.h).
// The hosts and the pages base can also be replaced while running, so that the desktop host and
// the tests can point them at loopback; after the engine's singletons are destroyed they read
// their defaults again. Main thread only.
//
// The cipher is a secret: it is never logged.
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
        // Scheme and host (and port), without a final "/".
        std::string staticPagesBase = KIV_STATIC_PAGES_BASE_URL;
    };

    static const WordListCipher& wordListCipher();
    static const unsigned char* wordListKey() { return wordListCipher().data(); }
    static const unsigned char* wordListIv() { return wordListCipher().data() + kCipherBlockSize; }

    static const ServerHosts& serverHosts();
    static void setServerHosts(const ServerHosts& hosts);

private:
    static void restoreServerHosts();
};
