#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "host/HostSignIn.h"

// The way to a stage's entry for "stage STAGE", as a player takes it: signed in as "battle" signs
// in, then from home (the bottom menu's home entry first, or the home screen itself when the
// screen has no bottom menu) the adventure entry, the menu's go button, the area list (its
// announcement closed), the world button until a world lists the stage (the hard switch for the
// other mode of a world), else the special areas' carousel, the area's plate or row, and the
// stage's row, until the stage entry shows. Each step is one of the host's command lines, run as
// the queue runs them; a step waits for what it should bring. Main thread only.
class HostStageWalk : public HostSignIn {
public:
    static constexpr const char* kEntryScreen = "DungeonEntryLayer";

    explicit HostStageWalk(int stageId);

    // The next command line to run, "" while signing in, while the game is busy or while the
    // last step has yet to show what it should.
    std::string nextStep();
    bool arrived() const { return arrived_; }
    // Why the stage cannot be reached; "" while it may be.
    const std::string& stuck() const { return stuck_; }

protected:
    void afterSignIn() override { done(); }
    void onAccepted() override {}

private:
    using Clock = std::chrono::steady_clock;

    std::string stepFrom(const std::string& screen);
    std::string stepOnAreaList();
    std::string stepOnSpecialAreas();
    std::string stepOnStageList();
    // The step's line, and what it should bring before the next step.
    std::string expecting(std::string step, std::function<bool()> brought);
    std::string expectingScreen(std::string step, std::string screen);
    std::string giveUp(std::string why);

    int stageId_;
    bool fromHome_ = false;
    bool arrived_ = false;
    std::string stuck_;
    std::function<bool()> awaited_;
    std::string awaitedStep_;
    Clock::time_point awaitedSince_;
    std::set<int> worldsSeen_;
    std::set<std::pair<int, bool>> modesSeen_;
    bool specialsSeen_ = false;
};
