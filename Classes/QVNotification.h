#pragma once

#include <string>

// The device's push token: asked of the Android side, tied to the player on the game server when
// it changes, and kept in the local settings. The token is never logged. Main thread only.
class QVNotification {
public:
    // Asks the Android side for the token; it arrives later through tetherDeviceTokenToPlayerId.
    static void registerDeviceToken();
    // Empty when none is stored.
    static std::string getDeviceToken();
    // Sends token to the game server unless it equals the stored one. Nothing is stored here: the
    // server's acceptance stores it.
    static void tetherDeviceTokenToPlayerId(const std::string& token);
    // The server accepted token: it becomes the stored token.
    static void onSucceededDeviceTokenRegistration(const std::string& token);
};
