#pragma once

#include <deque>
#include <string>

#include "Classes/BannerQueue.h"
#include "Classes/NotificationBanner.h"
#include "Classes/NotificationBannerDelegate.h"
#include "engine/core/Layer.h"

// The in-app banner layer: the engine's notification node, drawn above every scene and kept
// across scene changes. Banners wait in a queue and show one at a time, sliding down from the top
// edge, resting a few seconds and sliding back up. It is the game's BannerQueue while it exists.
// Main thread only.
class NotificationLayer : public engine::Layer, public NotificationBannerDelegate, public BannerQueue {
public:
    static constexpr float kDequeueInterval = 0.1f;
    static constexpr float kSlideSeconds = 0.5f;
    // How long a banner rests when another one waits behind it, and when none does.
    static constexpr float kShortHoldSeconds = 2.0f;
    static constexpr float kLongHoldSeconds = 5.0f;
    static constexpr const char* kDequeueTimerKey = "dequeue";

    // Created and initialised on the first call.
    static NotificationLayer* getInstance();
    // The layer otherwise lives to the end of the process; the test harness destroys it through
    // the engine's singleton registry.
    static void destroyInstance();

    bool init() override;

    // "team" 1, "activity" 3, "chat" 4, "room_invitation" 5, any other text 0.
    void queueNotification(const std::string& type, const std::string& message, int id) override;
    void queueNotification(NotificationBanner::NotificationType type, const std::string& message, int id);
    // Drops every waiting banner; the shown one stays.
    void cleanQueue();

    void removeBanner() override;
    void dequeueDone();
    // One look at the queue: shows the next banner when none is shown and no battle runs.
    void dequeue(float elapsed);

    // Starts the queue's timer; the launch calls it, as the engine never enters its notification
    // node.
    void onEnter() override;

    NotificationBanner* getShownBanner() const { return shownBanner; }
    std::size_t getQueuedCount() const { return queue.size(); }

    ~NotificationLayer() override;

private:
    bool isBattleRunning() const;
    void show(NotificationBanner* banner);

    std::deque<NotificationBanner*> queue;   // each retained once while queued
    NotificationBanner* shownBanner = nullptr;  // a child of the layer while shown
};
