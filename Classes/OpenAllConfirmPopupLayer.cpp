/*
 * Runs a confirmation popup from its intro to its outro. playIntroAnimation adds a touch listener
 * and starts the opening timeline; OK, cancel or a touch outside the panel leads to
 * playOutroAnimation, and the end of that timeline hides the layer. The animation manager's
 * delegate doubles as the "playing" flag: it is this layer while a timeline runs and null
 * afterwards, and the buttons and outside touches are ignored until then.
 */
#include "Classes/OpenAllConfirmPopupLayer.h"

#include "Classes/KivSound.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/OpenAllConfirmPopupLayerDelegate.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kButtonSound = "se/se_yes.mp3";

}  // namespace

OpenAllConfirmPopupLayer* OpenAllConfirmPopupLayer::create() { return engine::create<OpenAllConfirmPopupLayer>(); }

void OpenAllConfirmPopupLayer::setBodyText(const std::string& text) {
    if (bodyLabel != nullptr) bodyLabel->setString(text);
}

void OpenAllConfirmPopupLayer::setMaxLabelText(const std::string& text) {
    if (maxLabel == nullptr) return;
    // An empty text hides the label and leaves its old string in place.
    maxLabel->setVisible(!text.empty());
    if (!text.empty()) maxLabel->setString(text);
}

engine::AnimationManager* OpenAllConfirmPopupLayer::animationManager() const {
    // Null when there is no user object or it is of another class; callers treat that as having no
    // timelines.
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

void OpenAllConfirmPopupLayer::runTimeline(const std::string& name) {
    engine::AnimationManager* manager = animationManager();
    if (manager == nullptr) return;
    manager->setDelegate(this);
    // If no timeline of that name starts, no completion will come to clear the delegate, and the
    // popup would count as playing and ignore input for good.
    if (!manager->runAnimationsForSequenceNamed(name)) manager->setDelegate(nullptr);
}

void OpenAllConfirmPopupLayer::playIntroAnimation() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Keeps touches from reaching what lies under the popup while it is open.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    runTimeline("Intro");
}

void OpenAllConfirmPopupLayer::playOutroAnimation() {
    // Removed before the timeline starts, so the closing popup no longer catches touches. This
    // also clears the way for the next intro, which adds a new listener.
    getEventDispatcher()->removeEventListenersForTarget(this);
    runTimeline("Outro");
}

bool OpenAllConfirmPopupLayer::isAnimationPlaying() const {
    engine::AnimationManager* manager = animationManager();
    return manager != nullptr && manager->getDelegate() == this;
}

void OpenAllConfirmPopupLayer::onOkButtonPushed(engine::Ref*, engine::Control::EventType) {
    // During either timeline a press is dropped, so a quick second press on OK cannot confirm
    // twice.
    if (delegate == nullptr || isAnimationPlaying()) return;
    kiv::playSoundEffect(kButtonSound, false);
    // Started before the delegate is told, so the delegate is called while the popup is still
    // closing.
    playOutroAnimation();
    delegate->openAllConfirmLayerOkButtonPushed();
}

void OpenAllConfirmPopupLayer::onCancelButtonPushed(engine::Ref*, engine::Control::EventType) {
    if (isAnimationPlaying() || delegate == nullptr) return;
    kiv::playSoundEffect(kButtonSound, false);
    playOutroAnimation();
}

// Once hidden, the popup claims no touch.
bool OpenAllConfirmPopupLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isVisible(); }

void OpenAllConfirmPopupLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The panel's box is compared with the touch as it comes, in screen coordinates.
    const bool outside = popUp == nullptr || !popUp->getBoundingBox().containsPoint(touch->getLocation());
    // Closes like cancel but without the button sound; the delegate hears of neither.
    if (outside && !isAnimationPlaying()) playOutroAnimation();
}

std::function<void(engine::Ref*)> OpenAllConfirmPopupLayer::onResolveMenuSelector(engine::Ref*, const std::string&) {
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> OpenAllConfirmPopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onOkButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onOkButtonPushed(sender, event); };
    }
    if (name == "onCancelButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onCancelButtonPushed(sender, event); };
    }
    return {};
}

bool OpenAllConfirmPopupLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "okButton") return KIV_BIND_MEMBER_OF_KIND(okButton, node, "okButton");
    if (memberName == "cancelButton") return KIV_BIND_MEMBER_OF_KIND(cancelButton, node, "cancelButton");
    if (memberName == "bodyLabel") return KIV_BIND_MEMBER_OF_KIND(bodyLabel, node, "bodyLabel");
    if (memberName == "maxLabel") return KIV_BIND_MEMBER_OF_KIND(maxLabel, node, "maxLabel");
    if (memberName == "PopUp") return KIV_BIND_MEMBER_OF_KIND(popUp, node, "PopUp");
    return false;
}

void OpenAllConfirmPopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

void OpenAllConfirmPopupLayer::completedAnimationSequenceNamed(const std::string& name) {
    // Done for the intro as well: clearing the delegate is what makes the buttons respond after
    // it.
    if (engine::AnimationManager* manager = animationManager()) manager->setDelegate(nullptr);
    // The layer is only hidden and stays with its parent.
    if (name == "Outro") setVisible(false);
}
