/*
 * Turns the word-list cipher's hex setting into bytes while compiling, and keeps one changeable
 * set of server hosts. Replacing the hosts also registers a restore callback with the engine's
 * singleton registry; that callback puts the defaults back and removes its own entry.
 */
#include "Classes/GameSettings.h"

#include "engine/base/SingletonRegistry.h"

namespace {

constexpr int hexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// The array holds 2 * 16 = 32 bytes at two digits each, so exactly 64 characters pass.
constexpr bool isCipherText(const char* hex) {
    std::size_t length = 0;
    for (; hex[length] != '\0'; ++length) {
        if (hexDigitValue(hex[length]) < 0) return false;
    }
    return length == 2 * std::tuple_size_v<GameSettings::WordListCipher>;
}

static_assert(isCipherText(KIV_WORD_LIST_CIPHER), "KIV_WORD_LIST_CIPHER must be 64 hex digits");

// Relies on the assertion above: the digits are read in pairs with no check for a -1 or an early
// end.
constexpr GameSettings::WordListCipher parseCipher(const char* hex) {
    GameSettings::WordListCipher bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The first digit of a pair is the high half: "1f" gives 1 * 16 + 15 = 31.
        bytes[i] = static_cast<unsigned char>(hexDigitValue(hex[2 * i]) * 16 + hexDigitValue(hex[2 * i + 1]));
    }
    return bytes;
}

constexpr GameSettings::WordListCipher kWordListCipher = parseCipher(KIV_WORD_LIST_CIPHER);

constexpr const char* kRegistryName = "GameSettings";

GameSettings::ServerHosts& currentHosts() {
    static GameSettings::ServerHosts hosts;
    return hosts;
}

}  // namespace

const GameSettings::WordListCipher& GameSettings::wordListCipher() { return kWordListCipher; }

const GameSettings::ServerHosts& GameSettings::serverHosts() { return currentHosts(); }

void GameSettings::setServerHosts(const ServerHosts& hosts) {
    currentHosts() = hosts;
    engine::SingletonRegistry::add(kRegistryName, &GameSettings::restoreServerHosts);
}

void GameSettings::restoreServerHosts() {
    currentHosts() = ServerHosts{};
    engine::SingletonRegistry::remove(kRegistryName);
}
