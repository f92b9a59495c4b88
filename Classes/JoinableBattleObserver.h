#pragma once

#include "Classes/API/HomeApiAccessorDelegate.h"

namespace HomeApi {
class BattlesCount;
}

// Polls the game server every 15 s for the number of battles the player may join and of open
// raid battles, which the badges show. The timer ticks from the observer's creation on (the first
// poll therefore comes 15 s later) and sends only while some screen with the bottom menu has asked
// for polling: starts and stops are counted, so that a faded move between two such screens, where
// the new one starts before the old one stops, keeps the poll running. Main thread only.
class JoinableBattleObserver final : private HomeApiAccessorDelegate {
public:
    static constexpr const char* kScheduleKey = "JOINABLE_BATTLE_OBSERVE";

    static JoinableBattleObserver* getInstance();
    // The observer otherwise lives to the end of the process; the test harness destroys it
    // through the engine's singleton registry.
    static void destroyInstance();

    void update(float elapsed);
    void startPolling();
    void stopPolling();
    bool isPolling() const { return pollingRequests > 0; }

    int getCount() const { return count; }
    int getRaidCount() const { return raidCount; }
    bool isRaidEventExists() const { return raidCount >= 0; }

private:
    JoinableBattleObserver();
    ~JoinableBattleObserver();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    // Failures keep the counts; the next period tries again.
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    void requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body) override;

    HomeApi::BattlesCount* request = nullptr;
    // Starts not yet matched by a stop.
    int pollingRequests = 0;
    int count = 0;
    int raidCount = -1;
    float period = 15.0f;
};
