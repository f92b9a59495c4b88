/*
 * Runs a scout popup from opening to removal. Once the layout has filled the bound members, setUp
 * keeps the callback and shows the player; OK sends the subclass's request, and a successful
 * answer plays the result timeline while other answers leave the confirmation open. Buttons and
 * touches go through isBusy first, which reads the indicator child and the animation manager
 * instead of a flag. Closing only starts an out timeline, whose completion removes the popup.
 */
#include "Classes/Scout/ScoutPopupBaseLayer.h"

#include <cstdio>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/Guild/PopupTimelines.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/Scout/ScoutConfirmCell.h"
#include "Classes/SoundNames.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Scout/ScoutPopupBaseLayer";

}  // namespace

ScoutPopupBaseLayer::ScoutPopupBaseLayer() {
    // Ties each member name in the layout to the field it fills, so a name changed in the layout
    // has to change here too.
    members_.add("confirmPopup", confirmPopup_)
        .add("resultPopup", resultPopup_)
        .add("confirmHeading", confirmHeading_)
        .add("confirmHeadingName", confirmHeadingName_)
        .add("confirmHeadingNode", confirmHeadingNode_)
        .add("resultHeading", resultHeading_)
        .add("userInfoNode", userInfoNode_);
}

// The delegate is cleared before the release because the request may live on with another holder
// and would then answer a deleted popup.
ScoutPopupBaseLayer::~ScoutPopupBaseLayer() {
    if (request_ == nullptr) return;
    request_->setDelegate(nullptr);
    request_->release();
}

// createFromLayout calls this after reading the layout, since the labels setPlayerInfo writes to
// are null until then.
void ScoutPopupBaseLayer::setUp(Player* player, Callback callback) {
    callback_ = std::move(callback);
    setPlayerInfo(player);
}

// requestCompleted asks this for every status, 1 included, so an override must return false for 1
// or the result panel never appears.
bool ScoutPopupBaseLayer::answerRefusal(int) { return false; }

// --- Layout binding ---------------------------------------------------------------------------

bool ScoutPopupBaseLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> ScoutPopupBaseLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (ScoutPopupBaseLayer::*)(engine::Ref*, engine::Control::EventType);
    // A name that matches none of the three leaves this null, and the caller gets an empty
    // function.
    Handler handler = nullptr;
    if (name == "onConfirmOKPushed") handler = &ScoutPopupBaseLayer::onConfirmOKPushed;
    if (name == "onConfirmCancelPushed") handler = &ScoutPopupBaseLayer::onConfirmCancelPushed;
    if (name == "onResultOKPushed") handler = &ScoutPopupBaseLayer::onResultOKPushed;
    if (handler == nullptr) return {};
    return [this, handler](engine::Ref* sender, engine::Control::EventType event) { (this->*handler)(sender, event); };
}

void ScoutPopupBaseLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Runs after the members have been assigned. The methods below still test each member for null
    // before using it.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// --- The player -------------------------------------------------------------------------------

void ScoutPopupBaseLayer::setPlayerInfo(Player* player) {
    // A null player is stored too: the labels keep their old text and onConfirmOKPushed then does
    // nothing.
    player_ = player;
    if (player == nullptr) return;
    if (confirmHeadingName_ != nullptr) confirmHeadingName_->setString(player->getName());
    // The name and the heading after it make one line, centred in the heading's parent.
    if (confirmHeadingName_ != nullptr && confirmHeading_ != nullptr && confirmHeadingNode_ != nullptr) {
        // Measured after setString, as the width depends on the text. With a name 120 wide, a
        // heading 200 wide and a parent 600 wide, the heading goes to x 120 and the node to (600 -
        // 320) / 2 = 140.
        const float nameWidth = confirmHeadingName_->getContentSize().width;
        const float headingWidth = confirmHeading_->getContentSize().width;
        confirmHeading_->setPositionX(nameWidth);
        engine::Node* parent = confirmHeadingNode_->getParent();
        const float parentWidth = parent != nullptr ? parent->getContentSize().width : 0;
        confirmHeadingNode_->setPositionX((parentWidth - (nameWidth + headingWidth)) / 2);
    }
    if (userInfoNode_ != nullptr) userInfoNode_->setScoutInfo(player, false);
}

// --- Entry, exit and touches ------------------------------------------------------------------

void ScoutPopupBaseLayer::onEnter() {
    QVLayer::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    if (engine::AnimationManager* manager = timelines()) manager->runAnimationsForSequenceNamed(kConfirmIn);
}

void ScoutPopupBaseLayer::onExit() {
    // A late answer reaches nobody.
    if (request_ != nullptr) request_->setDelegate(nullptr);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    QVLayer::onExit();
}

// Returns true on every path, which together with the swallowing listener keeps touches from the
// screen below. The result panel is considered only when the confirmation is missing or hidden.
bool ScoutPopupBaseLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (isBusy()) return true;
    if (confirmPopup_ != nullptr && confirmPopup_->isVisible()) {
        if (!kiv::isTouchInside(confirmPopup_, touch)) playTimeline(kConfirmOut);
    } else if (resultPopup_ != nullptr && resultPopup_->isVisible() && !kiv::isTouchInside(resultPopup_, touch)) {
        // The handler ignores both arguments, so a null sender does no harm here.
        onResultOKPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    }
    return true;
}

bool ScoutPopupBaseLayer::isBusy() const {
    engine::AnimationManager* manager = timelines();
    // A popup without an animation manager counts as busy for good, because no timeline could
    // close it. The tag lookup finds the indicator that onConfirmOKPushed adds.
    return getChildByTag(kIndicatorTag) != nullptr || manager == nullptr || manager->getDelegate() != nullptr;
}

// --- Buttons ----------------------------------------------------------------------------------

void ScoutPopupBaseLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    if (isBusy()) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    playTimeline(kConfirmOut);
}

void ScoutPopupBaseLayer::onConfirmOKPushed(engine::Ref*, engine::Control::EventType) {
    if (isBusy() || player_ == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    activityIndicator = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator);
    // From here on isBusy holds, so a second push cannot send the request twice.
    if (activityIndicator != nullptr) addChild(activityIndicator, kIndicatorTag, kIndicatorTag);
    setButtonsEnabled(this, false);
    sendRequest(player_->getPlayerId());
}

void ScoutPopupBaseLayer::onResultOKPushed(engine::Ref*, engine::Control::EventType) {
    if (isBusy()) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The callback runs while the closing timeline is only starting, so the popup is still on the
    // screen during that call.
    playTimeline(kResultOut);
    if (callback_) callback_();
}

// Walks the whole subtree and sets every button alike; a button disabled for another reason is
// enabled again by the call with true.
void ScoutPopupBaseLayer::setButtonsEnabled(engine::Node* node, bool enabled) {
    if (node == nullptr) return;
    if (auto* button = dynamic_cast<engine::ControlButton*>(node)) button->setEnabled(enabled);
    for (engine::Node* child : node->getChildren()) setButtonsEnabled(child, enabled);
}

// --- The answer -------------------------------------------------------------------------------

void ScoutPopupBaseLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // The popup is unlocked before the status is looked at, because a refusal or an error leaves
    // the confirmation open and its buttons must work for another try.
    removeActivityIndicator(false);
    setButtonsEnabled(this, true);
    if (answerRefusal(status)) return;
    if (status != 1) {
        addConnectionErrorPopupAsChild(nullptr, nullptr);
        return;
    }
    if (resultHeading_ != nullptr && player_ != nullptr) {
        char heading[512];
        // The subclass's format must take exactly one string argument. Text beyond 511 bytes is
        // cut off.
        std::snprintf(heading, sizeof heading, resultFormat(), player_->getName().c_str());
        resultHeading_->setString(heading);
    }
    playTimeline(kResultIn);
}

void ScoutPopupBaseLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(false);
    setButtonsEnabled(this, true);
    // Unlike a refused status, a failed request is handed to the error popup along with the
    // message. The code is only logged.
    addConnectionErrorPopupAsChild(nullptr, request_);
}

// --- Timelines --------------------------------------------------------------------------------

engine::AnimationManager* ScoutPopupBaseLayer::timelines() const {
    // Null when the user object is unset or is of another type.
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

void ScoutPopupBaseLayer::playTimeline(const char* name) { PopupTimelines(this, this).play(name); }

void ScoutPopupBaseLayer::completedAnimationSequenceNamed(const std::string& name) {
    // Ends the bookkeeping that playTimeline began before anything else reacts to the name.
    PopupTimelines(this, this).finished();
    QVLayer::completedAnimationSequenceNamed(name);
    // Only the two out timelines end the popup; after ConfirmIn or ResultIn it stays for input.
    if (name == kConfirmOut || name == kResultOut) removePopup();
}

void ScoutPopupBaseLayer::removePopup() {
    // Called from the popup's own timeline.
    kiv::removeFromParentAtFrameEnd(this);
}
