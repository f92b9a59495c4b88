/*
 * Runs the stamina refill prompt from the loading of its layout to the report its delegate gets.
 * Loading checks the bound members, writes the balance and blocks the touches below. A button then
 * either plays a timeline, with input off for the whole game, or reports at once. Cancels are
 * reported from the timeline's completion. The refill request works alongside the closing
 * timeline: its answer sets recovered_, which the popup's button later turns into a success or
 * failure report.
 */
#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"

#include <cstdio>

#include "Classes/API/StaminaRecover.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayerDelegate.h"
#include "Classes/KivSound.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr int kRecovered = 1;

// Switches the director's whole event dispatcher, so it stops input for everything on screen and
// not just this prompt; each switch off needs a later switch on.
void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

}  // namespace

DungeonStaminaInfoLayer* DungeonStaminaInfoLayer::create() { return engine::create<DungeonStaminaInfoLayer>(); }

DungeonStaminaInfoLayer::DungeonStaminaInfoLayer() {
    members_.add("okButton", okButton_)
        .add("laterButton", laterButton_)
        .add("popupVCLabelNode", popupVCLabelNode_)
        .add("popupVCLabel", popupVCLabel_)
        .add("confirmVCLabel", confirmVCLabel_);
}

// The request is null when init stopped before making it. Its delegate is cleared before the
// release because the request may outlive this reference, and a late answer would then call a
// destroyed prompt.
DungeonStaminaInfoLayer::~DungeonStaminaInfoLayer() {
    if (request_ == nullptr) return;
    request_->setDelegate(nullptr);
    request_->release();
}

bool DungeonStaminaInfoLayer::init() {
    if (!QVLayer::init()) return false;
    // Not autoreleased: the reference that comes with new is the one the destructor gives back.
    request_ = new HomeApi::StaminaRecover(this);
    return true;
}

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonStaminaInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonStaminaInfoLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonStaminaInfoLayer>(this, name, {
        {"onCancelPushed", &DungeonStaminaInfoLayer::onCancelPushed},
        {"onOKPushed", &DungeonStaminaInfoLayer::onOKPushed},
        {"onConfirmCancelPushed", &DungeonStaminaInfoLayer::onConfirmCancelPushed},
        {"onConfirmOKPushed", &DungeonStaminaInfoLayer::onConfirmOKPushed},
    });
}

void DungeonStaminaInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    showStones();
    swallowTouches();
}

// --- Set-up -----------------------------------------------------------------------------------

bool DungeonStaminaInfoLayer::canPayRefill() {
    return DataManager::sharedDataManager()->getPlayer()->getVirtualCurrency() >= kRefillStones;
}

// A balance of 10 puts "10 → 7" in both labels; with 2 stones the label node is hidden and the
// texts stay as the layout set them. The balance is read here at loading, while the OK button
// checks it afresh when pushed.
void DungeonStaminaInfoLayer::showStones() {
    const bool payable = canPayRefill();
    if (popupVCLabelNode_ != nullptr) popupVCLabelNode_->setVisible(payable);
    if (!payable) return;
    const int stones = DataManager::sharedDataManager()->getPlayer()->getVirtualCurrency();
    // Two 32-bit numbers take at most 22 characters and the spaced arrow 5 bytes in UTF-8, so the
    // line fits with its terminator.
    char line[64];
    std::snprintf(line, sizeof line, "%d → %d", stones, stones - kRefillStones);
    for (engine::Label* label : {popupVCLabel_, confirmVCLabel_}) {
        if (label != nullptr) label->setString(line);
    }
}

// Nothing below the prompt takes a touch while it is shown; its own buttons lie above it.
void DungeonStaminaInfoLayer::swallowTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->setSwallowTouches(true);
    // Swallowing works only on a touch the listener claims, so this must return true; with false
    // the touch would pass on to the nodes below.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- Buttons ----------------------------------------------------------------------------------

void DungeonStaminaInfoLayer::onCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // Set before the timeline starts, because a missing timeline completes inside runTimeline and
    // the report depends on this flag.
    cancelled_ = true;
    runTimeline(kOutroTimeline);
}

void DungeonStaminaInfoLayer::onOKPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (canPayRefill()) {
        runTimeline(kConfirmIn);
    } else {
        tellDelegate(&DungeonStaminaInfoLayerDelegate::onTransitionToShop);
    }
}

void DungeonStaminaInfoLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    cancelled_ = true;
    runTimeline(kConfirmOut);
}

void DungeonStaminaInfoLayer::onConfirmOKPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    addActivityIndicator(true, false);
    // This path leaves cancelled_ alone, so the end of the timeline turns input back on without
    // reporting anything; the report waits for the answer and its popup.
    runTimeline(kConfirmOut);
    recovered_ = false;
    request_->sendRequest(nullptr, true, true);
}

// --- Timelines --------------------------------------------------------------------------------

engine::AnimationManager* DungeonStaminaInfoLayer::timelines() const {
    // The animation manager is expected as the root's user object; the result is null when there
    // is none or it is of another type.
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

// Makes the prompt the manager's delegate, so that the end of the timeline arrives in
// completedAnimationSequenceNamed. Without a manager or such a timeline it calls that method
// itself, and the follow-up then happens before this returns.
void DungeonStaminaInfoLayer::runTimeline(const char* name) {
    setInputEnabled(false);
    engine::AnimationManager* manager = timelines();
    if (manager != nullptr) manager->setDelegate(this);
    // A layout without the timeline must not leave input off.
    if (manager == nullptr || !manager->runAnimationsForSequenceNamed(name)) completedAnimationSequenceNamed(name);
}

// Input is on again and the manager's delegate cleared before the report, which must come last
// because the delegate may remove the prompt during it.
void DungeonStaminaInfoLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    if (engine::AnimationManager* manager = timelines()) manager->setDelegate(nullptr);
    setInputEnabled(true);
    if (cancelled_) tellDelegate(&DungeonStaminaInfoLayerDelegate::onCancelled);
}

void DungeonStaminaInfoLayer::tellDelegate(void (DungeonStaminaInfoLayerDelegate::*report)(DungeonStaminaInfoLayer*)) {
    if (delegate_ == nullptr) return;
    // The opener may remove the prompt from within the call: it stays alive to the end of the frame.
    retain();
    (delegate_->*report)(this);
    // A plain release could destroy the prompt while the method that called this is still running
    // on it.
    autorelease();
}

// --- The answer -------------------------------------------------------------------------------

void DungeonStaminaInfoLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Kept in a member because the report is made only when the popup's button is pushed, after
    // this call has ended.
    recovered_ = status == kRecovered;
    const std::string message = request_->getResponseMessage();
    // Without a message the result popup would have nothing to say, so the connection error popup
    // takes its place.
    if (message.empty()) {
        addConnectionErrorPopupAsChild(this, request_);
    } else {
        addPopupLayerAsChild(this, kResultTitle, message, kPopupTagDefault);
    }
}

void DungeonStaminaInfoLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    recovered_ = false;
    addConnectionErrorPopupAsChild(this, request_);
}

// Which popup or button it was makes no difference; the outcome stored by the last answer decides
// the report.
void DungeonStaminaInfoLayer::onPopupButtonPushed(PopupLayer*, int) {
    tellDelegate(recovered_ ? &DungeonStaminaInfoLayerDelegate::onStaminaRecoverSuccess
                            : &DungeonStaminaInfoLayerDelegate::onStaminaRecoverFailed);
}
