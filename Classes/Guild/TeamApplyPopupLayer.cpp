/*
 * Asks the player to confirm joining a guild, applying to it or withdrawing an application, sends
 * the request and shows the outcome. The request type picks the layout and later the request.
 * onEnter plays kConfirmIn, onConfirmOKPushed sends, and requestCompleted stores status_, sets the
 * texts and plays kResultIn. Buttons or a touch outside start a closing timeline, and only its
 * end, in completedAnimationSequenceNamed, tells the delegate that the popup is closed and removes
 * it. Input handlers ask isBusy first, so a running request or timeline keeps a second action from
 * starting.
 */
#include "Classes/Guild/TeamApplyPopupLayer.h"

#include "Classes/API/TeamApply.h"
#include "Classes/API/TeamCancelApply.h"
#include "Classes/Guild/PopupTimelines.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamApplyPopupLayerDelegate.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/Scout/ScoutPopupBaseLayer.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"

namespace {

// The first two headings begin with a particle and continue the guild name in resultTeamName_. The
// other three stand alone, which is why showFailure empties the name.
constexpr const char* kJoinedHeading = "に加入しました!";
constexpr const char* kAppliedHeading = "に加入申請しました!";
constexpr const char* kGuildFullHeading = "メンバーが満員のため加入できませんでした。";
constexpr const char* kAlreadyInGuildHeading = "すでにギルドに所属しています。";
constexpr const char* kErrorHeading = "エラーが発生しました";

}  // namespace

TeamApplyPopupLayer* TeamApplyPopupLayer::create() { return engine::create<TeamApplyPopupLayer>(); }

TeamApplyPopupLayer* TeamApplyPopupLayer::create(TeamApplyPopupLayerDelegate* delegate, Team* team,
                                                 RequestType type) {
    // The cast also gives null when the layout's root is of another class, so callers must expect
    // null.
    auto* popup = dynamic_cast<TeamApplyPopupLayer*>(kiv::createNodeFromCCB(layoutNameOf(type)));
    if (popup == nullptr) return nullptr;
    popup->setDelegate(delegate);
    // This has to follow the loading of the layout, which binds the two name labels; before that
    // there would be nothing to write the name to.
    popup->setTeamInfo(team);
    popup->setRequestType(type);
    return popup;
}

const char* TeamApplyPopupLayer::layoutNameOf(RequestType type) {
    switch (type) {
        case Join: return LayoutNames::TeamJoinPopupLayer;
        case Apply: return LayoutNames::TeamApplyPopupLayer;
        case CancelApply: return LayoutNames::TeamCancelApplyPopupLayer;
    }
    // Reached only by a value that is none of the three types; it gets the join layout.
    return LayoutNames::TeamJoinPopupLayer;
}

TeamApplyPopupLayer::TeamApplyPopupLayer() {
    members_.add("confirmPopup", confirmPopup_)
        .add("resultPopup", resultPopup_)
        .add("confirmTeamName", confirmTeamName_)
        .add("resultTeamName", resultTeamName_)
        .add("resultHeading", resultHeading_);
}

TeamApplyPopupLayer::~TeamApplyPopupLayer() {
    // Both requests are still null if init failed in its base class, hence the test. The casts
    // give the list a single element type.
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(applyRequest_),
                                     static_cast<HomeApiAccessor*>(cancelRequest_)}) {
        if (request == nullptr) continue;
        request->setDelegate(nullptr);
        request->release();
    }
}

bool TeamApplyPopupLayer::init() {
    if (!QVLayer::init()) return false;
    applyRequest_ = new HomeApi::TeamApply(this);
    cancelRequest_ = new HomeApi::TeamCancelApply(this);
    return true;
}

void TeamApplyPopupLayer::setTeamInfo(Team* team) {
    // The pointer is stored even when null; onConfirmOKPushed then does nothing, as there is no
    // guild id to send.
    setTeam(team);
    if (team == nullptr) return;
    if (confirmTeamName_ != nullptr) confirmTeamName_->setString(team->name);
    if (resultTeamName_ != nullptr) resultTeamName_->setString(team->name);
}

// --- Layout binding ---------------------------------------------------------------------------

bool TeamApplyPopupLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamApplyPopupLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // Selectors aimed at another target, and names not in the table, get an empty function.
    if (target != this) return {};
    using Handler = void (TeamApplyPopupLayer::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onConfirmOKPushed", &TeamApplyPopupLayer::onConfirmOKPushed},
        {"onConfirmCancelPushed", &TeamApplyPopupLayer::onConfirmCancelPushed},
        {"onResultOKPushed", &TeamApplyPopupLayer::onResultOKPushed},
        {"onResultInfoPushed", &TeamApplyPopupLayer::onResultInfoPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) {
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void TeamApplyPopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// --- Entry, exit and touches ------------------------------------------------------------------

void TeamApplyPopupLayer::onEnter() {
    QVLayer::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan, which returns true on every path, this keeps touches from going
    // on to what lies beneath the popup.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    if (engine::AnimationManager* manager = timelines()) manager->runAnimationsForSequenceNamed(kConfirmIn);
}

void TeamApplyPopupLayer::onExit() {
    // A late answer reaches nobody.
    applyRequest_->setDelegate(nullptr);
    cancelRequest_->setDelegate(nullptr);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    QVLayer::onExit();
}

// No handler of this popup is attached to the listener; its own ways to close are the buttons and
// onTouchBegan.
void TeamApplyPopupLayer::registerBackKeyListener() { pushBackKeyListener(kiv::BackKeyListener()); }

bool TeamApplyPopupLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // After a touch has closed the result, closedByTouch_ stays set, so the delegate is not told
    // of the same closing twice.
    if (isBusy() || closedByTouch_) return true;
    if (confirmPopup_->isVisible()) {
        // Leaving the confirm stage this way matches the cancel button, but without its sound: the
        // delegate hears only of the closing.
        if (!kiv::isTouchInside(confirmPopup_, touch)) playTimeline(kConfirmOut);
    } else if (resultPopup_->isVisible() && !kiv::isTouchInside(resultPopup_, touch)) {
        closedByTouch_ = true;
        engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
        playTimeline(kResultOut);
        // A touch outside the result counts as the info button, not as OK, and passes on the same
        // status_.
        if (delegate_ != nullptr) delegate_->onTeamApplyPopupResultInfoPushed(this, status_);
    }
    return true;
}

// The indicator is found by its tag, so a request counts as running from the addChild in
// onConfirmOKPushed until the indicator leaves the popup.
bool TeamApplyPopupLayer::isBusy() const { return getChildByTag(kIndicatorTag) != nullptr || isTimelineRunning(); }

bool TeamApplyPopupLayer::isTimelineRunning() const {
    engine::AnimationManager* manager = timelines();
    // An empty sequence name means that nothing is playing. Without an animation manager the popup
    // counts as busy.
    return manager == nullptr || !manager->getRunningSequenceName().empty();
}

// --- Buttons ----------------------------------------------------------------------------------

void TeamApplyPopupLayer::onConfirmOKPushed(engine::Ref*, engine::Control::EventType) {
    if (isBusy() || team_ == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    activityIndicator = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator);
    // The tag serves as z-order too. Adding the indicator under another tag would hide the running
    // request from isBusy.
    if (activityIndicator != nullptr) addChild(activityIndicator, kIndicatorTag, kIndicatorTag);
    ScoutPopupBaseLayer::setButtonsEnabled(this, false);
    if (requestType_ == CancelApply) {
        cancelRequest_->sendPostTeamCancelApply(team_->getTeamId());
    } else {
        // Join and Apply send the same request; the status in the answer tells whether the player
        // joined at once or has only applied.
        applyRequest_->sendPostTeamApply(team_->getTeamId());
    }
}

void TeamApplyPopupLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    if (isBusy()) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    playTimeline(kConfirmOut);
}

void TeamApplyPopupLayer::onResultOKPushed(engine::Ref*, engine::Control::EventType) {
    if (isBusy() || closedByTouch_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The timeline starts before the delegate is told, and the popup remains until it ends. The
    // delegate thus hears of the button first and of the closing later.
    playTimeline(kResultOut);
    if (delegate_ != nullptr) delegate_->onTeamApplyPopupResultOKPushed(this);
}

void TeamApplyPopupLayer::onResultInfoPushed(engine::Ref*, engine::Control::EventType) {
    if (isBusy() || closedByTouch_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    playTimeline(kResultOut);
    if (delegate_ != nullptr) delegate_->onTeamApplyPopupResultInfoPushed(this, status_);
}

// --- The answer -------------------------------------------------------------------------------

void TeamApplyPopupLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(false);
    ScoutPopupBaseLayer::setButtonsEnabled(this, true);
    // Kept for the result stage, where the info button and a touch outside hand it to the
    // delegate.
    status_ = status;
    if (accessor == cancelRequest_) {
        cancelCompleted(status);
    } else {
        applyCompleted(status);
    }
}

void TeamApplyPopupLayer::applyCompleted(int status) {
    switch (status) {
        // On success resultTeamName_ keeps the name written by setTeamInfo, and the heading
        // completes the sentence.
        case kJoined: resultHeading_->setString(kJoinedHeading); break;
        case kApplied: resultHeading_->setString(kAppliedHeading); break;
        case kGuildFull: showFailure(kGuildFullHeading); break;
        case kAlreadyInGuild: showFailure(kAlreadyInGuildHeading); break;
        default: showFailure(kErrorHeading); break;
    }
    playTimeline(kResultIn);
}

void TeamApplyPopupLayer::cancelCompleted(int status) {
    // On success the layout's own texts stay.
    if (status != 1) showFailure(kErrorHeading);
    playTimeline(kResultIn);
}

void TeamApplyPopupLayer::showFailure(const char* heading) {
    resultTeamName_->setString("");
    resultHeading_->setString(heading);
}

void TeamApplyPopupLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(false);
    ScoutPopupBaseLayer::setButtonsEnabled(this, true);
    // No result is shown and the confirm popup stays open with its buttons enabled again, so the
    // player can press OK once more or cancel.
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Timelines --------------------------------------------------------------------------------

engine::AnimationManager* TeamApplyPopupLayer::timelines() const {
    // Gives null when the user object is absent or of another class; onEnter then plays nothing.
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

// The PopupTimelines object lives for this one call, so it can carry nothing over to the finished
// call, which makes its own.
void TeamApplyPopupLayer::playTimeline(const char* name) { PopupTimelines(this, this).play(name); }

void TeamApplyPopupLayer::completedAnimationSequenceNamed(const std::string& name) {
    PopupTimelines(this, this).finished();
    QVLayer::completedAnimationSequenceNamed(name);
    // The end of an opening timeline stops here, leaving the popup in place for the player.
    if (name != kConfirmOut && name != kResultOut) return;
    // The delegate is told before the removal, while the pointer it receives still refers to a
    // living popup.
    if (delegate_ != nullptr) delegate_->onTeamApplyPopupClosed(this);
    removePopup();
}

void TeamApplyPopupLayer::removePopup() {
    // Called from the popup's own timeline.
    kiv::removeFromParentAtFrameEnd(this);
}
