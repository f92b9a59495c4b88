#pragma once

#include <string>

// Sends a new push token to the game server. The sender stores the token through
// QVNotification::onSucceededDeviceTokenRegistration once the server has accepted it.
class DeviceTokenSender {
public:
    virtual ~DeviceTokenSender() = default;
    virtual void sendDeviceToken(const std::string& token) = 0;
};
