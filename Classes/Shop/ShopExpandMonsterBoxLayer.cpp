/*
 * Runs the box expansion screen from its loading to its leaving. Once loaded, it fills in the
 * counts, then either raises the expand button or shows a notice saying why there is no offer. A
 * push sends the request, and the answer comes back through requestCompleted or requestFailed,
 * which end the waiting state before they open a panel or the error popup. The panels' buttons
 * leave through a closing timeline, and the base class makes the move when that timeline ends.
 */
#include "Classes/Shop/ShopExpandMonsterBoxLayer.h"

#include <cstdio>
#include <initializer_list>

#include "Classes/API/ExpandBox.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

// The statuses that requestCompleted tells apart; any other value ends in the connection-error
// popup.
constexpr int kExpanded = 1;
constexpr int kStonesShort = -2;
constexpr int kAtLargest = -3;
constexpr const char* kStonesShortText = "レアストーンが足りません。";
constexpr const char* kAtLargestNotice = "最大まで拡張されています。";
constexpr const char* kAtLargestRefusal = "これ以上拡張できません。";
constexpr const char* kNotifIn = "NotifIn";
// This name and ConfirmOut must also stand in ShopLayer's list of leaving timelines, or the move
// waiting for them would not run at their end.
constexpr const char* kNotifOut = "NotifOut";
constexpr const char* kConfirmIn = "ConfirmIn";
constexpr const char* kConfirmOut = "ConfirmOut";

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

// Like setText, does nothing for a null node, so a layout that lacks a member leaves the rest of
// the screen working.
void showNode(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

ShopExpandMonsterBoxLayer* ShopExpandMonsterBoxLayer::create() { return engine::create<ShopExpandMonsterBoxLayer>(); }

ShopExpandMonsterBoxLayer::ShopExpandMonsterBoxLayer() {
    // Each name must match the one the layout gives its node, since the base class fills the field
    // by that name. The fields stay null until the layout is read.
    members.add("mainLayer", mainLayer_)
        .add("notifLayer", notifLayer_)
        .add("maximumExpansivityLabel", maximumExpansivityLabel_)
        .add("unitCountLabel", unitCountLabel_)
        .add("currentMaxLabel", currentMaxLabel_)
        .add("currentUnitLabel", currentUnitLabel_)
        .add("noticeLabel", noticeLabel_)
        .add("confirmLabel", confirmLabel_)
        .add("newBoxNum", newBoxNum_)
        .add("actionButton", actionButton_)
        .add("okButton", okButton_);
}

ShopExpandMonsterBoxLayer::~ShopExpandMonsterBoxLayer() {
    // The request exists only after a push. Releasing it drops just this screen's count, so the
    // delegate is cleared first: a request kept alive elsewhere must not call back into a
    // destroyed screen.
    if (request_ == nullptr) return;
    request_->setDelegate(nullptr);
    request_->release();
}

std::string ShopExpandMonsterBoxLayer::getPageTitle() { return kPageTitle; }

const char* ShopExpandMonsterBoxLayer::backLayout() const { return LayoutNames::ShopMenuLayer; }

// --- Layout binding ---------------------------------------------------------------------------

std::function<void(engine::Ref*, engine::Control::EventType)> ShopExpandMonsterBoxLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this screen has no handler for the target.
    if (target != this) return {};
    return kiv::controlHandler<ShopExpandMonsterBoxLayer>(this, name, {
        {"onExpandPushed", &ShopExpandMonsterBoxLayer::onExpandPushed},
        {"onConfirmPushed", &ShopExpandMonsterBoxLayer::onConfirmPushed},
        {"onResultOkPushed", &ShopExpandMonsterBoxLayer::onResultOkPushed},
        {"onOkPushed", &ShopExpandMonsterBoxLayer::onOkPushed},
    });
}

// The order matters: showCounts makes the notice visible and showOffer hides it again when the
// offer stands. Run the other way round, the notice would cover a valid offer.
void ShopExpandMonsterBoxLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    setUpHeaderAndMenu();
    showCounts();
    showOffer();
}

// --- Set-up -----------------------------------------------------------------------------------

void ShopExpandMonsterBoxLayer::showCounts() {
    setText(maximumExpansivityLabel_, std::to_string(player()->getBoxSize()));
    setText(unitCountLabel_, std::to_string(player()->getKivs().size()));
    showNode(notifLayer_, false);
    showNode(noticeLabel_, true);
}

// With 235 places and 5 stones the offer stands; with 235 places and 4 stones the notice speaks of
// the stones; with 240 places it says that the largest size is reached, however many stones there
// are.
void ShopExpandMonsterBoxLayer::showOffer() {
    const bool belowLargest = player()->getBoxSize() < kMaximumCapacity;
    if (belowLargest && player()->getVirtualCurrency() >= kPrice) {
        showNode(noticeLabel_, false);
        raiseAboveSiblings(actionButton_);
        return;
    }
    if (belowLargest) {
        setText(noticeLabel_, kStonesShortText);
    } else {
        setText(noticeLabel_, kAtLargestNotice);
        // Only at the largest size is the OK button brought to the front.
        raiseAboveSiblings(okButton_);
    }
    // Without an offer the four count labels give way to the notice.
    const std::initializer_list<engine::Node*> counts = {currentMaxLabel_, currentUnitLabel_, maximumExpansivityLabel_,
                                                         unitCountLabel_};
    for (engine::Node* count : counts) showNode(count, false);
}

// --- Buttons ----------------------------------------------------------------------------------

void ShopExpandMonsterBoxLayer::onExpandPushed(engine::Ref*, engine::Control::EventType) {
    playButtonSound();
    // The capacity is read again at the push, and at the largest size the button just leads back
    // to the menu, at once and without an outro.
    if (player()->getBoxSize() >= kMaximumCapacity) {
        kiv::transitionTo(LayoutNames::ShopMenuLayer);
        return;
    }
    if (player()->getVirtualCurrency() <= 0) return;
    if (actionButton_ != nullptr) actionButton_->setEnabled(false);
    // Input stays off until the answer: a way out taken meanwhile would have its outro cut short
    // by the answer's panel, leaving the screen without input.
    addActivityIndicator(true, false);
    // Made at the first push and kept for later ones, so the destructor has a single request to
    // let go.
    if (request_ == nullptr) request_ = new HomeApi::ExpandBox(this);
    request_->sendRequest(nullptr, true, true);
}

// The three ways out differ only in the timeline they play, which must be the closing one of the
// panel then open, or the screen's own outro.
void ShopExpandMonsterBoxLayer::leaveForMenu(const char* timeline) {
    playButtonSound();
    leaveFor(LayoutNames::ShopMenuLayer, timeline);
}

void ShopExpandMonsterBoxLayer::onConfirmPushed(engine::Ref*, engine::Control::EventType) { leaveForMenu(kConfirmOut); }

void ShopExpandMonsterBoxLayer::onResultOkPushed(engine::Ref*, engine::Control::EventType) { leaveForMenu(kNotifOut); }

void ShopExpandMonsterBoxLayer::onOkPushed(engine::Ref*, engine::Control::EventType) { leaveForMenu(kOutroTimeline); }

// --- The answer -------------------------------------------------------------------------------

void ShopExpandMonsterBoxLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // Ends the wait begun in onExpandPushed, whatever the status, before a panel or popup needs
    // its button pressed.
    removeActivityIndicator(true);
    switch (status) {
        case kExpanded: {
            runTimeline(kNotifIn);
            char capacity[16];
            // The number comes from the player, not from the status, so the player must already
            // hold the new capacity here. Sixteen bytes are enough for any 32-bit int: at most 11
            // characters and the NUL.
            std::snprintf(capacity, sizeof capacity, "%d", player()->getBoxSize());
            setText(newBoxNum_, capacity);
            showNode(notifLayer_, true);
            showNode(mainLayer_, false);
            break;
        }
        case kAtLargest:
            showRefusal(kAtLargestRefusal);
            break;
        case kStonesShort:
            showRefusal(kStonesShortText);
            break;
        default:
            addConnectionErrorPopupAsChild(this, request_);
            break;
    }
}

void ShopExpandMonsterBoxLayer::showRefusal(const char* text) {
    // Set before the panel's timeline starts, so that it opens with the right text. Unlike the
    // success case, the main layer stays visible behind it.
    setText(confirmLabel_, text);
    runTimeline(kConfirmIn);
}

void ShopExpandMonsterBoxLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    // The same popup as for an unknown status; its button leaves through ShopLayer's
    // onPopupButtonPushed.
    addConnectionErrorPopupAsChild(this, request_);
}
