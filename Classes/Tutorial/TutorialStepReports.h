#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "Classes/API/HomeApiAccessorDelegate.h"

namespace HomeApi {
class Tutorial;
}

// Reports the tutorial's steps to the game server in the order they were taken. Two steps are
// often taken in one frame (a move and the step its screen sets as it loads); sent side by side
// they could arrive either way round and leave an earlier step as the player's current one. So
// one report is in flight at a time and the next goes once it is answered or has failed; a failed
// report is not sent again, the later steps carry the player on. The waiting steps are bounded:
// past kMostWaiting the oldest waiting one goes, as the server keeps only the latest. Main thread
// only.
class TutorialStepReports : public HomeApiAccessorDelegate {
public:
    static constexpr std::size_t kMostWaiting = 32;

    TutorialStepReports();
    ~TutorialStepReports();
    TutorialStepReports(const TutorialStepReports&) = delete;
    TutorialStepReports& operator=(const TutorialStepReports&) = delete;

    void report(const std::string& step);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    void requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body) override;

private:
    void sendNext();

    HomeApi::Tutorial* request_ = nullptr;  // retained
    bool inFlight_ = false;
    std::deque<std::string> waiting_;
};
