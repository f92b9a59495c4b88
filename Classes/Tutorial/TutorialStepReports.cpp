/*
 * Sends step names one at a time through a single reused request. A report starts the chain when
 * nothing is in flight, and each completion or failure takes the next name until an empty queue
 * clears inFlight_.
 */
#include "Classes/Tutorial/TutorialStepReports.h"

#include "Classes/API/Tutorial.h"

TutorialStepReports::TutorialStepReports() : request_(new HomeApi::Tutorial(this)) {}

TutorialStepReports::~TutorialStepReports() {
    // A report still in flight keeps its request alive; it must find no owner.
    request_->setDelegate(nullptr);
    request_->release();
}

void TutorialStepReports::report(const std::string& step) {
    if (waiting_.size() >= kMostWaiting) waiting_.pop_front();
    waiting_.push_back(step);
    if (!inFlight_) sendNext();
}

void TutorialStepReports::sendNext() {
    if (waiting_.empty()) {
        inFlight_ = false;
        return;
    }
    inFlight_ = true;
    // The step leaves the queue before the send, so a callback that arrived during the send would
    // find the next step and not this one again.
    const std::string step = waiting_.front();
    waiting_.pop_front();
    request_->send(step);
}

void TutorialStepReports::requestCompleted(HomeApiAccessor*, int) { sendNext(); }

void TutorialStepReports::requestFailed(HomeApiAccessor*, int) { sendNext(); }

void TutorialStepReports::requestFailed(HomeApiAccessor*, int, engine::Dictionary*) { sendNext(); }
