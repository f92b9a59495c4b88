#pragma once

#include <string>

// What every request to the game server tells about the client: the application version and
// the OS version from the Android side, the OS name and the installed asset version. Main
// thread only.
class ApiClientInfo {
public:
    // The application's version name; empty when the Android side does not answer.
    static std::string clientVersion();
    // "android".
    static std::string osName();
    // "Android" immediately followed by the OS version text of the Android side.
    static std::string osVersion();
    // The asset version the download manager holds, as decimal text: the installed one until a
    // version check names the latest.
    static std::string assetVersion();
};
