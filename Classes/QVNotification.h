#pragma once

#include <string>

class DeviceTokenSender;

// The device's push token: asked of the Android side, tied to the player on the game server when
// it changes, and kept in the local settings. The token is never logged. Main thread only.
class QVNotification {
public:
    // Asks the Android side for the token; it arrives later through tetherDeviceTokenToPlayerId.
    static void registerDeviceToken();
    // Empty when none is stored.
    static std::string getDeviceToken();
    // Sends token to the game server unless it equals the stored one. Nothing is stored here.
    static void tetherDeviceTokenToPlayerId(const std::string& token);
    // The server accepted token: it becomes the stored token.
    static void onSucceededDeviceTokenRegistration(const std::string& token);

    // What sends a changed token; not owned. Without one a changed token is not sent.
    static void setDeviceTokenSender(DeviceTokenSender* sender);
};
