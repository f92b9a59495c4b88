/*
 * Shows a modal message popup and runs it from layout loading to removal. The layout reader first
 * binds the children and installs the touch listener, and only then does create() fill in the
 * texts and the delegate. Entering the scene starts the intro; the centre button or an outside
 * touch starts the outro, whose completion reports to the delegate and detaches the popup. The
 * flag `animating` links these steps: runTimeline() sets it, the completion callback clears it,
 * and pushes are dropped in between.
 */
#include "Classes/PopupLayer.h"

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kIntro = "Intro";
constexpr const char* kOutro = "Outro";
constexpr const char* kCloseSound = "se/se_yes.mp3";
constexpr const char* kCenterButtonHandler = "onCenterButtonPushed";

}  // namespace

PopupLayer* PopupLayer::create(PopupLayerDelegate* delegate, const std::string& title, const std::string& body) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s:%s", __PRETTY_FUNCTION__, __LINE__, title.c_str(), body.c_str());
    auto* popup = dynamic_cast<PopupLayer*>(kiv::createNodeFromCCB(LayoutNames::PopupLayer));
    if (popup == nullptr) return nullptr;
    // Works only after the layout has been read, because the labels are null until
    // onAssignMember() has bound them.
    popup->setTitleAndBody(title, body);
    popup->delegate = delegate;
    return popup;
}

PopupLayer* PopupLayer::create() { return engine::create<PopupLayer>(); }

PopupLayer::PopupLayer() { QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__); }

PopupLayer::~PopupLayer() { QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__); }

void PopupLayer::setTitleAndBody(const std::string& title, const std::string& body) {
    if (titleLabel != nullptr) titleLabel->setString(title);
    setTitleVisible(!title.empty());
    if (bodyLabel != nullptr) bodyLabel->setString(body);
}

void PopupLayer::setTitleVisible(bool visible) {
    if (titleBar != nullptr) titleBar->setVisible(visible);
}

void PopupLayer::setTextAlignment(engine::TextHAlignment alignment) {
    if (bodyLabel != nullptr) bodyLabel->setHorizontalAlignment(alignment);
}

// The manager is looked up in the node's user object on each call; a missing object or one of
// another type gives null.
engine::AnimationManager* PopupLayer::animationManager() const {
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

bool PopupLayer::runTimeline(const std::string& name) {
    engine::AnimationManager* manager = animationManager();
    if (manager == nullptr) return false;
    // The delegate and the flag must be set before the run: a short timeline or the direct call
    // below ends in completedAnimationSequenceNamed(), which clears the flag. Set afterwards, it
    // would stay true and block every later push.
    manager->setDelegate(this);
    animating = true;
    if (!manager->runAnimationsForSequenceNamed(name)) completedAnimationSequenceNamed(name);
    return true;
}

void PopupLayer::playEnterAnimation() { runTimeline(kIntro); }

void PopupLayer::playExitAnimation() {
    // False means there is no manager, so no completion will ever come and the popup closes at
    // once. A manager without "Outro" returns true, having already closed the popup inside
    // runTimeline(); closing here too would report twice.
    if (!runTimeline(kOutro)) reportAndRemove();
}

void PopupLayer::reportAndRemove() {
    retain();  // the caller may be a handler of one of this popup's own children
    // Reported before the removal, so the delegate gets a popup that has not yet been detached
    // here. The retain above is balanced by the autorelease below, which keeps `this` valid after
    // the parent lets go.
    if (delegate != nullptr) delegate->onPopupButtonPushed(this, buttonIndex);
    removeFromParent();
    autorelease();
}

void PopupLayer::onCenterButtonPushed(engine::Ref*, engine::Control::EventType) {
    // Guards outside touches as well, since closeByOutsideTouch() comes through here. A second
    // push during "Outro" therefore cannot restart it or report again.
    if (animating) return;
    kiv::playSoundEffect(kCloseSound, false);
    playExitAnimation();
}

void PopupLayer::closeByOutsideTouch() { onCenterButtonPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); }

void PopupLayer::onEnter() {
    engine::Layer::onEnter();
    playEnterAnimation();
}

bool PopupLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The touch is claimed even when it closes the popup, so it does not fall through to what lies
    // beneath.
    if (!kiv::isTouchInside(popUp, touch)) closeByOutsideTouch();
    return true;
}

std::function<void(engine::Ref*)> PopupLayer::onResolveMenuSelector(engine::Ref*, const std::string&) { return {}; }

std::function<void(engine::Ref*, engine::Control::EventType)> PopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means the name is not handled here.
    if (target != this || name != kCenterButtonHandler) return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onCenterButtonPushed(sender, event); };
}

bool PopupLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "titleBar") return KIV_BIND_MEMBER_OF_KIND(titleBar, node, "titleBar");
    if (memberName == "titleLabel") return KIV_BIND_MEMBER_OF_KIND(titleLabel, node, "titleLabel");
    if (memberName == "bodyLabel") return KIV_BIND_MEMBER_OF_KIND(bodyLabel, node, "bodyLabel");
    if (memberName == "button") return KIV_BIND_MEMBER_OF_KIND(button, node, "button");
    // Names are compared exactly, including case: the layout's "PopUp" fills the field `popUp`.
    if (memberName == "PopUp") return KIV_BIND_MEMBER_OF_KIND(popUp, node, "PopUp");
    return false;
}

void PopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PopupLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, name.c_str());
    animating = false;
    // "Intro" ending only unlocks the button; "Outro" ending also closes the popup.
    if (name == kOutro) reportAndRemove();
}
