/*
 * Gives screens their shared behaviour: back-key handling, the closing animation, routing of
 * failed requests, and the indicators, guide arrow and popups drawn on top. Leaving a screen goes
 * through animationWithCallback, which switches input off and stores the callback that
 * completedAnimationSequenceNamed runs later. A failed request first clears the indicator, then
 * the status code picks the next screen. Input is a single switch on the director's dispatcher,
 * not a count, so whichever of these paths sets it last decides.
 */
#include "Classes/QVLayer.h"

#include <cstdio>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DungeonReconnectLayer.h"
#include "Classes/DungeonStage.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sam/SamNode.h"

namespace {

constexpr const char* kSmallIndicatorFile = "sam/loading_s/loading_s.sam";
constexpr const char* kSmallIndicatorSection = "motion_start";
constexpr const char* kConnectionErrorTitle = "通信できませんでした";
constexpr const char* kConnectionErrorBodyFormat = "インターネット接続を確認してください。\n\nコード：%d-%d";
constexpr float kReconnectFadeSeconds = 0.3f;

void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

// The layout name each routed status moves to through the transition guard; null for the
// statuses that move otherwise.
const char* guardedTargetOf(int code, bool hasBody) {
    switch (code) {
        case 495: return LayoutNames::VersionCheckLayer;
        case 496: return LayoutNames::JoinToRecommendedTeam;
        case 497: return LayoutNames::DungeonTipsLayer;
        // With a body there is a stage to reconnect to, so null sends routeFailure to the
        // reconnect screen; without one the title screen is the target.
        case 498: return hasBody ? nullptr : LayoutNames::OpeningTitleLayer;
        case 499: return LayoutNames::UpdateRequiredLayer;
        case 503: return nullptr;
        // Catches every code not listed, including -1 when no answer came.
        default: return LayoutNames::ConnectionErrorLayer;
    }
}

}  // namespace

// --- Entry, exit and the back key -----------------------------------------------------------

void QVLayer::onEnter() {
    engine::Layer::onEnter();
    registerBackKeyListener();
}

void QVLayer::onExit() {
    // Comes before the base class's onExit, the reverse of the order in onEnter, and passes this,
    // the owner given when the listener was pushed. Outside a QVScene the cast gives null and
    // nothing was pushed either.
    if (auto* scene = dynamic_cast<QVScene*>(getScene())) scene->popBackKeyListener(this);
    engine::Layer::onExit();
}

void QVLayer::registerBackKeyListener() {
    // titleHeader is read when the key is pressed, not when the handler is pushed, so a header
    // bound later still works.
    pushBackKeyListener([this] {
        if (titleHeader != nullptr) titleHeader->onBackPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    });
}

void QVLayer::pushBackKeyListener(const kiv::BackKeyListener& listener) {
    if (auto* scene = dynamic_cast<QVScene*>(getScene())) scene->pushBackKeyListener(listener, this);
}

// --- Layout binding ---------------------------------------------------------------------------

bool QVLayer::onAssignCCBMemberVariable(engine::Ref*, const std::string&, engine::Node*) { return false; }

std::function<void(engine::Ref*)> QVLayer::onResolveCCBCCMenuItemSelector(engine::Ref*, const std::string&) {
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> QVLayer::onResolveCCBCCControlSelector(
    engine::Ref*, const std::string&) {
    return {};
}

// Forwards to the virtual that screens override; the base version binds nothing and returns false.
bool QVLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return onAssignCCBMemberVariable(target, memberName, node);
}

std::function<void(engine::Ref*)> QVLayer::onResolveMenuSelector(engine::Ref* target, const std::string& name) {
    return onResolveCCBCCMenuItemSelector(target, name);
}

std::function<void(engine::Ref*, engine::Control::EventType)> QVLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    return onResolveCCBCCControlSelector(target, name);
}

std::string QVLayer::getPageTitle() { return {}; }


// --- Outro ------------------------------------------------------------------------------------

void QVLayer::animationWithCallback(std::function<void()> callback, const std::string& timelineName) {
    setInputEnabled(false);
    if (guideArrow != nullptr) guideArrow->setVisible(false);
    // Stored before anything can finish, because a layout without the timeline completes inside
    // this very call.
    outroCallback = std::move(callback);
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    const bool playing = manager != nullptr && manager->hasSequence(timelineName);
    if (playing) {
        manager->setDelegate(this);
        manager->runAnimationsForSequenceNamed(timelineName);
    }
    // Started before the direct completion below, whose callback may already change screens.
    if (titleHeader != nullptr) titleHeader->outro();
    // A layout without the timeline must not leave the screen frozen with input off.
    if (!playing) completedAnimationSequenceNamed(timelineName);
}

// Wraps the target and selector in a callback. The target is held as a plain pointer, so it must
// live until the timeline ends.
void QVLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector, const std::string& timelineName) {
    animationWithCallback(
        [target, selector] {
            if (target != nullptr && selector != nullptr) (target->*selector)();
        },
        timelineName);
}

void QVLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    outroWithCallback(target, selector, kOutroTimeline);
}

void QVLayer::completedAnimationSequenceNamed(const std::string& name) {
    // Another timeline's end returns here with input, delegate and callback as they were.
    if (name != kOutroTimeline) return;
    // Input and delegate are settled before the callback, which may start another animation that
    // switches input off and sets the delegate again; doing this afterwards would undo that.
    setInputEnabled(true);
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    // A copy: the callback may store a new one.
    const std::function<void()> callback = outroCallback;
    if (callback) callback();
}

// --- Requests ---------------------------------------------------------------------------------

void QVLayer::requestCompleted(HomeApiAccessor*, int) {}

void QVLayer::requestFailed(HomeApiAccessor*, int) {}

void QVLayer::requestFailed(HomeApiAccessor*, int code, engine::Dictionary* body) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    // Input comes back before the routing, so a branch that returns without changing screens, such
    // as a 498 body lacking "server", leaves the current one usable.
    removeActivityIndicator(true);
    if (engine::Node* banner = engine::Director::getInstance()->getNotificationNode()) banner->onExit();
    routeFailure(code, body);
}

void QVLayer::routeFailure(int code, engine::Dictionary* body) {
    if (const char* target = guardedTargetOf(code, body != nullptr)) {
        kiv::safeTransitionTo(this, target);
    } else if (code == 498) {
        // guardedTargetOf gives null for 498 only when a body came, so showReconnectScreen can use
        // it without a check.
        showReconnectScreen(body);
    } else {
        showMaintenanceScreen();
    }
}

void QVLayer::showReconnectScreen(engine::Dictionary* body) {
    engine::String* server = body->getString("server");
    engine::Dictionary* stageDictionary = body->getDictionary("stage");
    if (server == nullptr || stageDictionary == nullptr) return;
    Dungeon::Stage stage = Dungeon::Stage::stageFromDictionary(stageDictionary);
    // Set after the stage is built, so the body's server replaces whatever the stage dictionary
    // put there.
    stage.battleServer = server->getString();
    if (!kiv::transitionWithFade(DungeonReconnectLayer::createReconnectLayer(stage), kReconnectFadeSeconds)) {
        QVLogger::log(QVLogger::Debug, "%s:%d no reconnect screen", __PRETTY_FUNCTION__, __LINE__);
    }
}

void QVLayer::showMaintenanceScreen() {
    const auto environment = ConnectionSetting::getConnectionSetting() == ConnectionSetting::Production
                                 ? MaintenanceInfoLayer::Production
                                 : MaintenanceInfoLayer::Development;
    MaintenanceInfoLayer* screen = MaintenanceInfoLayer::createWithEnvironment(environment);
    // The scene is created only once the layer exists, and the running scene is replaced only when
    // both do, so a failed creation leaves the current screen up.
    QVScene* scene = screen != nullptr ? QVScene::create() : nullptr;
    if (scene == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no maintenance screen", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    scene->addChild(screen);
    engine::Director::getInstance()->replaceScene(scene);
}

// --- Activity indicators ----------------------------------------------------------------------

void QVLayer::addActivityIndicator(bool showImage, bool touchEnabled) {
    // Reuses the indicator while it is held. A showImage of true does not bring back an image that
    // an earlier call hid.
    if (activityIndicator == nullptr) activityIndicator = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator);
    if (activityIndicator != nullptr) {
        if (activityIndicator->getParent() == nullptr) addChild(activityIndicator, kTopmostZOrder);
        if (!showImage) {
            if (engine::Node* image = activityIndicator->getChildByTag(kActivityIndicatorImageTag)) image->setVisible(false);
        }
    }
    // Applies even when the indicator could not be made. Passing true leaves input as it is rather
    // than switching it on.
    if (!touchEnabled) setInputEnabled(false);
}

void QVLayer::removeActivityIndicator(bool enableTouch) {
    if (activityIndicator != nullptr && activityIndicator->getParent() != nullptr) {
        activityIndicator->removeFromParent();
        // The node tree owned it, so the pointer may dangle after the removal; clearing it makes
        // the next add build a fresh one, with its image as the layout has it.
        activityIndicator = nullptr;
    }
    if (enableTouch) setInputEnabled(true);
}

engine::SamNode* QVLayer::createSmallActivityIndicator(const engine::Vec2& position) {
    engine::SamNode* indicator = kiv::createSuperAnimNodeFromFile(kSmallIndicatorFile, 0, nullptr);
    if (indicator == nullptr) return nullptr;
    indicator->setPosition(position);
    indicator->playSection(kSmallIndicatorSection, true);
    return indicator;
}

void QVLayer::addSmallActivityIndicator(engine::Node* parent, const engine::Vec2& position) {
    if (smallActivityIndicator == nullptr) smallActivityIndicator = createSmallActivityIndicator(position);
    // An indicator already on a parent stays there: a later call with another parent neither moves
    // it nor adds a second.
    if (smallActivityIndicator != nullptr && smallActivityIndicator->getParent() == nullptr && parent != nullptr) {
        parent->addChild(smallActivityIndicator, kTopmostZOrder);
    }
}

void QVLayer::removeSmallActivityIndicator() {
    if (smallActivityIndicator != nullptr && smallActivityIndicator->getParent() != nullptr) {
        smallActivityIndicator->removeFromParent();
        smallActivityIndicator = nullptr;
    }
}

// --- Guide arrow ------------------------------------------------------------------------------

void QVLayer::setGuideArrow(const engine::Vec2& position, GuideArrowNode::GuideDirection direction, int zOrder) {
    // Made once and kept; later calls only move, restack and re-aim it. If the layout yields no
    // GuideArrowNode, the call does nothing.
    if (guideArrow == nullptr) {
        guideArrow = dynamic_cast<GuideArrowNode*>(kiv::createNodeFromCCB(LayoutNames::GuideArrowNode));
        if (guideArrow == nullptr) return;
        addChild(guideArrow);
    }
    guideArrow->setPosition(position);
    guideArrow->setLocalZOrder(zOrder);
    guideArrow->runGuide(direction);
}

void QVLayer::setGuideArrowForNode(engine::Node* node, const engine::Vec2& offset,
                                   GuideArrowNode::GuideDirection direction) {
    engine::Node* target = node != nullptr ? node : this;
    const engine::Size size = target->getContentSize();
    // For a node of 200 by 80 and an offset of (0, 30) this is (100, 70) in the node's own space,
    // which is then converted to world space.
    const engine::Vec2 local(size.width / 2 + offset.x, size.height / 2 + offset.y);
    setGuideArrow(target->convertToWorldSpace(local), direction, target->getLocalZOrder());
}

// --- Popups -----------------------------------------------------------------------------------

void QVLayer::addPopupLayerAsChild(PopupLayerDelegate* delegate, const std::string& title, const std::string& body,
                                   PopupTag tag) {
    PopupLayer* popup = PopupLayer::create(delegate, title, body);
    if (popup == nullptr) return;
    // The tag is what lets addConnectionErrorPopupAsChild find a popup that is still up.
    popup->setTag(tag);
    addChild(popup, kTopmostZOrder);
}

void QVLayer::addPopupLayerAsChild(const std::string& title, const std::string& body, PopupTag tag) {
    addPopupLayerAsChild(nullptr, title, body, tag);
}

void QVLayer::addConnectionErrorPopupAsChild(PopupLayerDelegate* delegate, HomeApiAccessor* accessor) {
    // Looks among this layer's direct children, where addPopupLayerAsChild puts the popup, so
    // repeated failures show one message.
    if (getChildByTag(kPopupTagConnectionError) != nullptr) return;
    const int httpStatus = accessor != nullptr ? accessor->getHTTPResponseStatusCode() : 0;
    const int bodyStatus = accessor != nullptr ? accessor->getStatusCode() : 0;
    // Holds the longest result: in UTF-8 the fixed text is 71 bytes, two ints add at most 11 each,
    // and the dash and terminator make 95. HTTP 500 with body status 12 ends in "500-12".
    char body[160];
    std::snprintf(body, sizeof body, kConnectionErrorBodyFormat, httpStatus, bodyStatus);
    addPopupLayerAsChild(delegate, kConnectionErrorTitle, body, kPopupTagConnectionError);
}
