/*
 * Turns one selected environment number into ports, paths, host names and full URLs. Each function
 * switches on that shared number when it is called, so a change shows in the next URL built, while
 * strings already handed out stay as they were. The web URL is put together from the port, host
 * and root path functions, and the three socket URL functions share one helper that also switches
 * on the server kind.
 */
#include "Classes/ConnectionSetting.h"

#include "Classes/GameSettings.h"
#include "engine/base/SingletonRegistry.h"

namespace {

constexpr const char* kRegistryName = "ConnectionSetting";
constexpr int kSecurePort = 443;
constexpr const char* kWebSocketScheme = "ws://";

// Kept as an int because the build macro may hold a number outside the enum; such a number falls
// through to the default branches below.
int selectedSetting = KIV_CONNECTION_SETTING;

enum class ServerKind { Battle, Room, Chat };

// "ws://" + address + port + path, for the environments whose socket servers are fixed.
std::string fixedSocketUrl(const std::string& address, const char* portAndPath) {
    return kWebSocketScheme + address + portAndPath;
}

std::string socketUrl(ServerKind kind, const std::string& host) {
    const GameSettings::ServerHosts& hosts = GameSettings::serverHosts();
    switch (selectedSetting) {
        case ConnectionSetting::Production:
        case ConnectionSetting::Staging:
            // The host is used as given for all three kinds, so it must already carry any port or
            // path that tells the servers apart.
            return kWebSocketScheme + host;
        case ConnectionSetting::Development:
            switch (kind) {
                case ServerKind::Battle: return kWebSocketScheme + host + "/battleserver/";
                case ServerKind::Room: return kWebSocketScheme + host + "/roomserver/";
                case ServerKind::Chat: return kWebSocketScheme + host + "/chatserver/";
            }
            // Reached only if kind holds none of the three enumerators; the result is then the
            // empty string below.
            break;
        case ConnectionSetting::TimeDebug:
            switch (kind) {
                case ServerKind::Battle: return fixedSocketUrl(hosts.timeDebug, ":80/battleserver/");
                case ServerKind::Room: return fixedSocketUrl(hosts.timeDebug, ":80/roomserver/");
                case ServerKind::Chat: return fixedSocketUrl(hosts.timeDebug, ":80/chatserver/");
            }
            break;
        case ConnectionSetting::Tuning:
            return fixedSocketUrl(hosts.tuning, ":80/wsbattle");
        case ConnectionSetting::Local:
            // Battle has a port of its own, 4567; room and chat share 5000.
            return kind == ServerKind::Battle ? fixedSocketUrl(hosts.local, ":4567") : fixedSocketUrl(hosts.local, ":5000");
        default:
            break;
    }
    return "";
}

}  // namespace

void ConnectionSetting::setConnectionSetting(ConnectionSettingName setting) {
    selectedSetting = setting;
    // Registers the reset together with the override, so that clearing the singletons also undoes
    // the choice made here.
    engine::SingletonRegistry::add(kRegistryName, &ConnectionSetting::restoreBuildSetting);
}

int ConnectionSetting::getConnectionSetting() { return selectedSetting; }

void ConnectionSetting::restoreBuildSetting() {
    selectedSetting = KIV_CONNECTION_SETTING;
    // Takes the entry out again, since after the reset there is no override left to undo.
    engine::SingletonRegistry::remove(kRegistryName);
}

int ConnectionSetting::port() {
    switch (selectedSetting) {
        case Production:
        case Staging:
        case Development: return kSecurePort;
        case TimeDebug:
        case Tuning: return 80;
        case Local: return 4567;
        default: return 0;
    }
}

std::string ConnectionSetting::rootPath() {
    switch (selectedSetting) {
        case Production:
        case Staging:
        case Development: return "/v2.0";
        case TimeDebug: return "/v1.5";
        default: return "";
    }
}

std::string ConnectionSetting::hostName() {
    const GameSettings::ServerHosts& hosts = GameSettings::serverHosts();
    switch (selectedSetting) {
        case Production: return hosts.production;
        case Staging: return hosts.staging;
        case Development: return hosts.development;
        case TimeDebug: return hosts.timeDebug;
        case Tuning: return hosts.tuning;
        case Local: return hosts.local;
        default: return "";
    }
}

std::string ConnectionSetting::getConnectionSettingName() {
    switch (selectedSetting) {
        case Production: return "Production";
        case Staging: return "Staging";
        case Development: return "Development";
        case TimeDebug: return "TimeDebug";
        case Tuning: return "Tuning";
        case Local: return "Local";
        default: return "";
    }
}

std::string ConnectionSetting::url() {
    const char* scheme = port() == kSecurePort ? "https://" : "http://";
    return scheme + hostName() + rootPath();
}

std::string ConnectionSetting::battleServerURL(const std::string& host) { return socketUrl(ServerKind::Battle, host); }
std::string ConnectionSetting::roomServerURL(const std::string& host) { return socketUrl(ServerKind::Room, host); }
std::string ConnectionSetting::chatServerURL(const std::string& host) { return socketUrl(ServerKind::Chat, host); }
