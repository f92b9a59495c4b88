/*
 * Walks the leader through handing the guild over: confirm, send, show the result, close. The
 * static create() loads the layout, whose nodes fill the fields, and then sets delegate, guild and
 * member. Entering the scene plays kConfirmIn; OK sends the request, and its answer goes through
 * transferCompleted() to kResultIn or to an error popup. Closing runs through a timeline whose
 * end, in completedAnimationSequenceNamed(), removes the popup. Two states guard the steps: the
 * child tagged kIndicatorTag marks a running request, and the event dispatcher is switched off
 * while a timeline plays.
 */
#include "Classes/Guild/TeamLeaderChangePopupLayer.h"

#include <cstdio>

#include "Classes/API/TeamTransfer.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/PopupTimelines.h"
#include "Classes/Guild/TeamLeaderChangePopupLayerDelegate.h"
#include "Classes/Guild/TeamMemberCell.h"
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

// The two answers that lead to the result popup, each with its own heading; other statuses end in
// the error popup.
constexpr int kTransferred = 1;
constexpr int kAlreadyLeft = -13;

// No touch reaches any node while one of the popup's timelines plays.
void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

}  // namespace

// Used by the loader while a layout is read; the popup has no delegate, guild or member yet.
TeamLeaderChangePopupLayer* TeamLeaderChangePopupLayer::create() { return engine::create<TeamLeaderChangePopupLayer>(); }

// The setters come after the layout has been read, because setMemberInfo() writes into the heading
// and the member row that the layout supplies. A root of another type makes the cast give null, as
// a failed load does.
TeamLeaderChangePopupLayer* TeamLeaderChangePopupLayer::create(TeamLeaderChangePopupLayerDelegate* delegate, Team* team,
                                                               Member* member) {
    auto* popup = dynamic_cast<TeamLeaderChangePopupLayer*>(kiv::createNodeFromCCB(LayoutNames::TeamLeaderChangePopupLayer));
    if (popup == nullptr) return nullptr;
    popup->setDelegate(delegate);
    popup->setTeamInfo(team);
    popup->setMemberInfo(member);
    return popup;
}

// The binder is given the pointer fields under their layout names, so that assign() can fill them
// while the layout loads. The request has this popup as its delegate from the start.
TeamLeaderChangePopupLayer::TeamLeaderChangePopupLayer() : transferRequest_(new HomeApi::TeamTransfer(this)) {
    members_.add("confirmPopup", confirmPopup_)
        .add("resultPopup", resultPopup_)
        .add("confirmHeading", confirmHeading_)
        .add("resultHeading", resultHeading_)
        .add("memberInfo", memberInfo_);
}

TeamLeaderChangePopupLayer::~TeamLeaderChangePopupLayer() {
    // Releasing gives up only this popup's reference; a request still held elsewhere must not call
    // back into a destroyed popup.
    transferRequest_->setDelegate(nullptr);
    transferRequest_->release();
}

bool TeamLeaderChangePopupLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                           engine::Node* node) {
    // Nodes meant for another target are refused before the binder sees them, even if a name
    // matches.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamLeaderChangePopupLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means that this popup has no handler for the selector.
    if (target != this) return {};
    using Handler = void (TeamLeaderChangePopupLayer::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onConfirmOKPushed", &TeamLeaderChangePopupLayer::onConfirmOKPushed},
        {"onConfirmCancelPushed", &TeamLeaderChangePopupLayer::onConfirmCancelPushed},
        {"onResultOKPushed", &TeamLeaderChangePopupLayer::onResultOKPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) {
            // The init-capture copies the member pointer: a structured binding cannot be captured
            // by its plain name in C++17, and the table is gone once this method returns. The
            // popup itself is captured as a raw pointer and must outlive the button's use of the
            // handler.
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void TeamLeaderChangePopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The layout's nodes have been assigned by now. Code that uses these fields still tests them
    // for null, so keep those tests when adding to it.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

// --- Guild and member -------------------------------------------------------------------------

void TeamLeaderChangePopupLayer::setTeamInfo(Team* team) { team_ = team; }

void TeamLeaderChangePopupLayer::setMemberInfo(Member* member) {
    // Stored even when null, which makes onConfirmOKPushed() do nothing; the heading and the row
    // then keep what they showed before.
    member_ = member;
    if (member == nullptr) return;
    if (confirmHeading_ != nullptr) {
        char heading[512];
        // For a member named "Aki" the first line reads "Akiに" and the question follows on the
        // second. snprintf cuts a longer text to 511 bytes plus the terminator.
        std::snprintf(heading, sizeof heading, "%sに\nリーダーを引き継ぎますか？", member->name.c_str());
        confirmHeading_->setString(heading);
    }
    if (memberInfo_ != nullptr) memberInfo_->setMember(member);
}

// Refusal and success both close through kResultOut and the same delegate call, so this is how the
// delegate tells status 1 from -13. It reads the request itself, which lives as long as the popup.
bool TeamLeaderChangePopupLayer::isTransferSuccess() const { return transferRequest_->getStatusCode() == kTransferred; }

// --- Entry, exit and touches ------------------------------------------------------------------

void TeamLeaderChangePopupLayer::onEnter() {
    QVLayer::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan(), which returns true on every path, this keeps touches from the
    // nodes behind the popup.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    playAnimation(kConfirmIn);
}

void TeamLeaderChangePopupLayer::onExit() {
    // A late answer reaches nobody.
    transferRequest_->setDelegate(nullptr);
    // The listener's lambda holds a raw pointer to this popup, so it goes when the popup leaves
    // the scene.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // Taken away while a timeline plays, the popup must not leave every touch switched off.
    if (isTimelinePlaying()) {
        // With the delegate cleared, the timeline's end no longer reaches
        // completedAnimationSequenceNamed(), so input has to be switched on here instead.
        dynamic_cast<engine::AnimationManager*>(getUserObject())->setDelegate(nullptr);
        setInputEnabled(true);
    }
    QVLayer::onExit();
}

bool TeamLeaderChangePopupLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The touch is still claimed here, so it does not fall through to the guild screen while the
    // popup is busy.
    if (getChildByTag(kIndicatorTag) != nullptr || isTimelinePlaying()) return true;
    // The confirmation is looked at first: while it is visible, a touch outside it cancels and the
    // result is not considered.
    if (confirmPopup_ != nullptr && confirmPopup_->isVisible()) {
        if (!kiv::isTouchInside(confirmPopup_, touch)) playAnimation(kConfirmOut);
    } else if (resultPopup_ != nullptr && resultPopup_->isVisible() && !kiv::isTouchInside(resultPopup_, touch)) {
        playAnimation(kResultOut);
    }
    return true;
}

// --- Buttons ----------------------------------------------------------------------------------

void TeamLeaderChangePopupLayer::onConfirmOKPushed(engine::Ref*, engine::Control::EventType) {
    // The indicator stands for a request under way, so a second press cannot send the hand-over
    // twice.
    if (member_ == nullptr || getChildByTag(kIndicatorTag) != nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    activityIndicator = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator);
    if (activityIndicator != nullptr) addChild(activityIndicator, kIndicatorTag, kIndicatorTag);
    // Both answer handlers, requestCompleted() and requestFailed(), must undo this, or the popup
    // could not be closed by its buttons.
    ScoutPopupBaseLayer::setButtonsEnabled(this, false);
    transferRequest_->sendPostTeamTransfer(member_->getUserId());
}

void TeamLeaderChangePopupLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // The delegate hears nothing of a cancel; the popup just goes once the timeline has ended.
    playAnimation(kConfirmOut);
}

void TeamLeaderChangePopupLayer::onResultOKPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The delegate is not told here but at the timeline's end, so that this button and a touch
    // outside the result share one path.
    playAnimation(kResultOut);
}

// --- The answer -------------------------------------------------------------------------------

void TeamLeaderChangePopupLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    // The indicator goes before the result appears, since onTouchBegan() ignores touches as long
    // as it is a child.
    removeActivityIndicator(false);
    ScoutPopupBaseLayer::setButtonsEnabled(this, true);
    transferCompleted(status);
}

void TeamLeaderChangePopupLayer::transferCompleted(int status) {
    if (status == kTransferred) {
        // Only a successful hand-over resets this time; the refusal below leaves it as it is.
        DataManager::sharedDataManager()->lastUpdateMyTeamTime = 0;
        if (resultHeading_ != nullptr) resultHeading_->setString("リーダーを引き継ぎました");
        playAnimation(kResultIn);
    } else if (status == kAlreadyLeft) {
        if (resultHeading_ != nullptr) resultHeading_->setString("そのユーザは既に脱退しています");
        playAnimation(kResultIn);
    } else {
        // No timeline is played, so the confirmation stays up with its buttons enabled and the
        // leader can try again or cancel.
        addPopupLayerAsChild("エラー", "エラーが発生しました", kPopupTagDefault);
    }
}

void TeamLeaderChangePopupLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(false);
    ScoutPopupBaseLayer::setButtonsEnabled(this, true);
    // As with an unknown status, the confirmation stays behind the error popup. The code is only
    // logged; the accessor is passed on to the popup.
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Timelines --------------------------------------------------------------------------------

bool TeamLeaderChangePopupLayer::isTimelinePlaying() const {
    return PopupTimelines(this, nullptr).isPlaying();
}

void TeamLeaderChangePopupLayer::playAnimation(const std::string& name) {
    // A missing timeline completes at once, which turns input back on.
    setInputEnabled(false);
    // The popup passes itself as delegate, so the end of the timeline comes back to
    // completedAnimationSequenceNamed(), the counterpart that switches input on.
    PopupTimelines(this, this).play(name);
}

void TeamLeaderChangePopupLayer::completedAnimationSequenceNamed(const std::string& name) {
    setInputEnabled(true);
    // Marked as finished before any removal, because removing the popup runs onExit(), which asks
    // isTimelinePlaying().
    PopupTimelines(this, this).finished();
    // Told once, after the result has gone, whether by its button or by a touch outside it.
    if (name == kResultOut && delegate_ != nullptr) delegate_->onTeamLeaderChangePopupResultOKPushed(this);
    // The two intro timelines leave the popup up. Removal comes after the delegate call, so the
    // delegate still gets a popup that is in the scene.
    if (name == kConfirmOut || name == kResultOut) removePopup();
}

void TeamLeaderChangePopupLayer::removePopup() {
    setVisible(false);
    // Called from the popup's own timeline: stay alive to the end of the frame.
    retain();
    // Runs onExit() on the way, which drops the touch listener and the request's delegate. The
    // retain() above and the autorelease() below cancel out, leaving no extra reference.
    removeFromParentAndCleanup(true);
    autorelease();
}
