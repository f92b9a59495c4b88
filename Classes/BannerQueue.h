#pragma once

#include <string>

// Where banners announced by the Android side are queued: the game's one in-app banner layer
// installs itself here. Main thread only.
class BannerQueue {
public:
    virtual ~BannerQueue() = default;
    virtual void queueNotification(const std::string& type, const std::string& message, int id) = 0;

    // Null while no banner layer is installed; then a banner is dropped.
    static BannerQueue* current();
    // Not owned; the installed queue clears itself before it goes away.
    static void setCurrent(BannerQueue* queue);
};
