/*
 * Runs the stamina refill screen from the first offer to the way out. Once the layout is loaded,
 * showOffer picks between a refusal text, the full-stamina text and the refill button by the
 * player's stones and stamina. A refill tap locks the screen and sends the one request object made
 * in init; its answer comes back through requestCompleted or requestFailed, which unlock and show
 * the result panel or an error popup. The two OK handlers lead to the same menu but play different
 * closing timelines.
 */
#include "Classes/Shop/ShopStaminaRecoverLayer.h"

#include "Classes/API/StaminaRecover.h"
#include "Classes/DataManager.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kFullText = "スタミナが満タンです。";
constexpr const char* kResultIn = "ResultIn";
constexpr const char* kResultOut = "ResultOut";

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

ShopStaminaRecoverLayer* ShopStaminaRecoverLayer::create() { return engine::create<ShopStaminaRecoverLayer>(); }

ShopStaminaRecoverLayer::ShopStaminaRecoverLayer() {
    members.add("emptyStoneLabel", emptyStoneLabel_)
        .add("resultLabel", resultLabel_)
        .add("recoverButton", recoverButton_)
        .add("okButton", okButton_);
}

// The request is null when init was not reached or the base class's init failed. Otherwise the
// delegate is cleared before the release, because the release drops just this layer's reference: a
// request still held elsewhere would otherwise report to a destroyed layer.
ShopStaminaRecoverLayer::~ShopStaminaRecoverLayer() {
    if (request_ == nullptr) return;
    request_->setDelegate(nullptr);
    request_->release();
}

bool ShopStaminaRecoverLayer::init() {
    if (!ShopLayer::init()) return false;
    // The layer registers itself as the delegate here, so the answer arrives in requestCompleted
    // or requestFailed. This comes after the base init, so that a failed init leaves no request
    // behind.
    request_ = new HomeApi::StaminaRecover(this);
    return true;
}

std::string ShopStaminaRecoverLayer::getPageTitle() { return kPageTitle; }

const char* ShopStaminaRecoverLayer::backLayout() const { return LayoutNames::ShopMenuLayer; }

// --- Layout binding ---------------------------------------------------------------------------

std::function<void(engine::Ref*, engine::Control::EventType)> ShopStaminaRecoverLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this layer has no handler for the selector, here
    // because the selector is aimed at another object.
    if (target != this) return {};
    return kiv::controlHandler<ShopStaminaRecoverLayer>(this, name, {
        {"onRecoverPushed", &ShopStaminaRecoverLayer::onRecoverPushed},
        {"onResultOkPushed", &ShopStaminaRecoverLayer::onResultOkPushed},
        {"onOKPushed", &ShopStaminaRecoverLayer::onOKPushed},
    });
}

void ShopStaminaRecoverLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    setUpHeaderAndMenu();
    showOffer();
}

void ShopStaminaRecoverLayer::showOffer() {
    if (emptyStoneLabel_ == nullptr) return;
    // The stones are tested before the stamina: with 2 stones the refusal shows even at full
    // stamina, while 3 stones go on to the stamina test.
    if (player()->getVirtualCurrency() <= kFewestStonesRefused) {
        // The layout's own text tells of the missing stones.
        emptyStoneLabel_->setVisible(true);
    } else if (player()->getStamina() == player()->getStaminaMax()) {
        emptyStoneLabel_->setString(kFullText);
        emptyStoneLabel_->setVisible(true);
        // The two buttons overlap, so the raised one is the one seen and tapped: OK when there is
        // nothing to refill, the refill button in the branch below.
        raiseAboveSiblings(okButton_);
    } else {
        emptyStoneLabel_->setVisible(false);
        raiseAboveSiblings(recoverButton_);
    }
}

// --- Buttons ----------------------------------------------------------------------------------

void ShopStaminaRecoverLayer::setMenuAndHeaderEnabled(bool enabled) {
    if (mainMenu != nullptr) mainMenu->setEnableMenu(enabled);
    if (titleHeader != nullptr) titleHeader->setEnabled(enabled);
}

void ShopStaminaRecoverLayer::onRecoverPushed(engine::Ref*, engine::Control::EventType) {
    playButtonSound();
    if (player()->getVirtualCurrency() <= 0) return;
    // The button is disabled before the request goes out, so that a second tap cannot send another
    // while the first is under way.
    if (recoverButton_ != nullptr) recoverButton_->setEnabled(false);
    setMenuAndHeaderEnabled(false);
    // Input stays off until the answer: the OK button below the disabled refill button would
    // otherwise take a tap and start a way out that the answer's panel cuts short.
    addActivityIndicator(true, false);
    request_->sendRequest(nullptr, true, true);
}

void ShopStaminaRecoverLayer::onResultOkPushed(engine::Ref*, engine::Control::EventType) {
    playButtonSound();
    // Closes the panel that requestCompleted opened with ResultIn, hence its own timeline instead
    // of the screen's usual outro used by onOKPushed.
    leaveFor(LayoutNames::ShopMenuLayer, kResultOut);
}

void ShopStaminaRecoverLayer::onOKPushed(engine::Ref*, engine::Control::EventType) {
    playButtonSound();
    leaveFor(LayoutNames::ShopMenuLayer, kOutroTimeline);
}

// --- The answer -------------------------------------------------------------------------------

void ShopStaminaRecoverLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // The indicator and the menu lock are undone before the message is looked at, so both outcomes
    // below leave the player able to move on.
    removeActivityIndicator(true);
    setMenuAndHeaderEnabled(true);
    const std::string message = request_->getResponseMessage();
    // A completed request without text has nothing for the result panel to show, so it is handled
    // like a connection error and the panel stays closed.
    if (message.empty()) {
        addConnectionErrorPopupAsChild(this, request_);
        return;
    }
    // The text is set before the timeline starts, so the panel never slides in with the layout's
    // placeholder.
    if (resultLabel_ != nullptr) resultLabel_->setString(message);
    runTimeline(kResultIn);
}

void ShopStaminaRecoverLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    if (mainMenu != nullptr) mainMenu->setEnableMenu(true);
    addConnectionErrorPopupAsChild(this, request_);
}
