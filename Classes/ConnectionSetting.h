#pragma once

#include <string>

#ifndef KIV_CONNECTION_SETTING
#define KIV_CONNECTION_SETTING 0
#endif

// The server environment the client talks to, and the addresses of its servers: the game
// server's base URL, to which each endpoint's path is appended, and the WebSocket URLs of the
// battle, party-room and chat servers for the host the game server names. The host names and
// addresses come from GameSettings. Static members only; main thread only.
class ConnectionSetting {
public:
    enum ConnectionSettingName {
        Production = 0,
        Staging = 1,
        Development = 2,
        TimeDebug = 3,
        Tuning = 4,
        Local = 5,
    };

    // The environment is chosen by the build (KIV_CONNECTION_SETTING); after the engine's
    // singletons are destroyed it reads the build's choice again.
    static void setConnectionSetting(ConnectionSettingName setting);
    static int getConnectionSetting();

    // The environment's values; 0 or empty for an index outside the table.
    static int port();
    static std::string rootPath();
    static std::string hostName();
    static std::string getConnectionSettingName();

    // "https://" on port 443, "http://" otherwise, then the host and the root path; never the port.
    static std::string url();

    // For the host the game server named; TimeDebug, Tuning and Local ignore it.
    static std::string battleServerURL(const std::string& host);
    static std::string roomServerURL(const std::string& host);
    static std::string chatServerURL(const std::string& host);

private:
    static void restoreBuildSetting();
};
