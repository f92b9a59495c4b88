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
    // The installed asset version as decimal text: the number in "assets/__VERSION__" under the
    // writable path, 0 while that file is missing or holds no number.
    static std::string assetVersion();
};
