#pragma once

// Told by a banner when it has left the screen and is to be taken down.
class NotificationBannerDelegate {
public:
    virtual void removeBanner() = 0;

protected:
    // Never deleted through this interface.
    ~NotificationBannerDelegate() = default;
};
