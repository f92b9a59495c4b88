/*
 * Turns the screen now shown into the next command line. When the screen's name changes, nextStep
 * drops the steps left over and has plan queue those of the new screen, which later calls hand out
 * one at a time. A standing message popup goes ahead of the queue. Once arrived_ or stuck_ is set,
 * every further call returns an empty line.
 */
#include "host/HostHome.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/testing/Finders.h"
#include "host/PopupReporter.h"
#include "host/ScreenReporter.h"

namespace {

constexpr const char* kMessagePopup = "PopupLayer";
// The message popup's one button: it closes the popup, whatever it tells.
constexpr const char* kCloseMessage = "tap button";
constexpr const char* kTitle = "OpeningTitleLayer";
constexpr const char* kLogin = "LoginLayer";

// What the message popup on top says, on one line.
std::string messageShown() {
    const std::vector<const engine::Node*> popups = PopupReporter::shown();
    if (popups.empty()) return "";
    const engine::Node* body = engine::testing::findByMember(const_cast<engine::Node*>(popups.back()), "bodyLabel");
    std::string text = body != nullptr ? body->getTestText() : "";
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

std::string HostHome::nextStep() {
    if (arrived_ || !stuck_.empty() || !ScreenReporter::takesInput()) return "";
    const std::string screen = ScreenReporter::current();
    // An unchanged screen is not planned again, so its steps are handed out once. The first title
    // seen passes the check below because lastScreen_ is still empty.
    if (screen != lastScreen_) {
        // The game went back to the title: the way in failed, and would fail again.
        if (screen == kTitle && !lastScreen_.empty()) {
            stuck_ = "the game went back to the title from " + lastScreen_;
            return "";
        }
        lastScreen_ = screen;
        steps_.clear();
        plan(screen);
    }
    // The queue is left as it is while the popup is closed, so the screen's remaining steps follow
    // afterwards.
    if (PopupReporter::standing(kMessagePopup)) {
        if (screen == kLogin) {
            stuck_ = "the login failed: " + messageShown();
            return "";
        }
        return kCloseMessage;
    }
    if (screen == kHome) {
        // A popup of another kind keeps this false, and later calls look again until it has gone.
        arrived_ = PopupReporter::shown().empty();
        return "";
    }
    if (steps_.empty()) return "";
    std::string step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

void HostHome::plan(const std::string& screen) {
    if (screen == "OpeningTitleLayer") {
        steps_ = {"tap nextButton"};
    } else if (screen == "TutorialInputNameLayer") {
        if (!takeOver_) {
            stuck_ = "no saved account and no take-over pair (the servers file names none)";
            return;
        }
        steps_ = {"tap dataTransferItem"};
    } else if (screen == "AccountTransferLayer" && takeOver_) {
        // Three calls of nextStep hand these out in order, so both fields are filled before the
        // OK.
        steps_ = {"type userIdInputNode " + std::to_string(takeOver_->userId),
                  "type tokenInputNode " + takeOver_->token, "tap okButton"};
    } else if (screen == "SpecialLoginBonusLayer" || screen == "LoginBonusLayer") {
        steps_ = {"tap okButton"};
    } else if (screen == "InfoListLayer") {
        steps_ = {"tap closeButton"};
    }
}
