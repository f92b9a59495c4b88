#pragma once

#include "Classes/API/HomeApiAccessorDelegate.h"
#include "engine/base/Ref.h"

namespace HomeApi {
class UserScoutNumberOf;
}

// Asks the game server for the number of guild scout offers the player has received: once at
// creation and then every 300 s, for the rest of the process. A plain failure shows 0 offers until
// the next good answer; a routed failure changes nothing. Main thread only.
class ScoutManager : public engine::Ref, public HomeApiAccessorDelegate {
public:
    static ScoutManager* getInstance();
    // The manager otherwise lives to the end of the process; the test harness destroys it
    // through the engine's singleton registry.
    static void destroyInstance();

    ~ScoutManager() override;

    void schedule(int seconds);
    void sendRequest(float elapsed);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;

    int getScoutsNumber() const { return scoutsNumber; }
    // The scout-offer screen sets it once the player has answered an offer.
    void setScoutsNumber(int number) { scoutsNumber = number; }

private:
    ScoutManager();

    int period = 300;
    HomeApi::UserScoutNumberOf* request = nullptr;
    int scoutsNumber = 0;
};
