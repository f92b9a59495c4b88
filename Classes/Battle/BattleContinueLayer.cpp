/*
 * Runs the continue offer: a countdown timeline with its sound, and two ways out. Continuing hides
 * the layer and calls the continue callback at once; retiring first shows the confirmation layer,
 * whose callback leads to retire. The countdown sound is tracked by an id and a flag, and each way
 * out stops it, as does the end of the countdown timeline. The layer is the animation manager's
 * delegate so that it hears of that end.
 */
#include "Classes/Battle/BattleContinueLayer.h"

#include <cstdio>

#include "Classes/Battle/BattleRetireConfirmLayer.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerTouchListener.h"

namespace {

// Text beyond 127 bytes is cut off. A format with one placeholder simply ignores the second
// number.
std::string formatted(const char* format, int first, int second = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

}  // namespace

BattleContinueLayer* BattleContinueLayer::create() { return engine::create<BattleContinueLayer>(); }

BattleContinueLayer::~BattleContinueLayer() {
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        // Clears the delegate only while it is still this layer, so one set by someone else stays
        // in place.
        if (manager->getDelegate() == this) manager->setDelegate(nullptr);
    }
}

void BattleContinueLayer::setVirtualCurrency(int stones) {
    if (retireCostLabel != nullptr) {
        retireCostLabel->setString(formatted("レアストーンを%d個消費して復活します。", kContinueCost));
    }
    // With 10 stones held, the label reads "10個 → 7個".
    if (vcLabel != nullptr) vcLabel->setString(formatted("%d個 → %d個", stones, stones - kContinueCost));
}

bool BattleContinueLayer::runTimeline(const std::string& name) {
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager == nullptr) return false;
    // Set before the timeline starts, so that its end is reported to
    // completedAnimationSequenceNamed.
    manager->setDelegate(this);
    return manager->runAnimationsForSequenceNamed(name);
}

void BattleContinueLayer::countDown() {
    runTimeline(kCountdownTimeline);
    // A countdown may start while the previous sound still plays; its id is about to be
    // overwritten, after which nothing here could stop it.
    stopCountdownSound();
    countdownSoundId = kiv::playSoundEffect(SoundNames::SE_CONTINUE_COUNTDOWN, true);
    countdownSoundPlaying = true;
}

void BattleContinueLayer::stopCountdownSound() {
    // The flag decides, not the id, so a second stop does nothing, nor does one before the first
    // countdown.
    if (!countdownSoundPlaying) return;
    kiv::stopSoundEffect(countdownSoundId);
    countdownSoundPlaying = false;
}

void BattleContinueLayer::completedAnimationSequenceNamed(const std::string& name) {
    // The default timeline reports its end here too, and must not affect the sound.
    if (name == kCountdownTimeline) stopCountdownSound();
}

void BattleContinueLayer::onContinueButtonTapped(engine::Ref*, engine::Control::EventType) {
    setVisible(false);
    stopCountdownSound();
    runTimeline(kDefaultTimeline);
    // Called last, when the layer is already hidden and silent, so the callback can show it again
    // without this method undoing that.
    if (continueCallback) continueCallback();
}

void BattleContinueLayer::onRetireButtonTapped(engine::Ref*, engine::Control::EventType) {
    // Only opens the confirmation; the offer stays up and its countdown sound goes on until retire
    // runs.
    if (retireConfirmLayer != nullptr) retireConfirmLayer->setVisible(true);
}

void BattleContinueLayer::retire() {
    setVisible(false);
    stopCountdownSound();
    if (retireCallback) retireCallback();
}

// Claims the touch while the layer and its ancestors are visible; when hidden, it lets the touch
// pass.
bool BattleContinueLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isVisibleInTree(); }

std::function<void(engine::Ref*, engine::Control::EventType)> BattleContinueLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means the selector is not handled here, either for another target or for
    // an unknown name.
    if (target != this) return {};
    if (name == "onContinueButtonTapped") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onContinueButtonTapped(sender, event); };
    }
    if (name == "onRetireButtonTapped") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onRetireButtonTapped(sender, event); };
    }
    return {};
}

bool BattleContinueLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "continueButton") return (continueButton = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    if (memberName == "retireButton") return (retireButton = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    if (memberName == "vcLabel") return (vcLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "retireCostLabel") return (retireCostLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "retireConfirmLayer") {
        return (retireConfirmLayer = dynamic_cast<BattleRetireConfirmLayer*>(node)) != nullptr;
    }
    return false;
}

void BattleContinueLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(continueButton, "continueButton");
    KIV_CHECK_LAYOUT_MEMBER(retireButton, "retireButton");
    KIV_CHECK_LAYOUT_MEMBER(vcLabel, "vcLabel");
    KIV_CHECK_LAYOUT_MEMBER(retireCostLabel, "retireCostLabel");
    KIV_CHECK_LAYOUT_MEMBER(retireConfirmLayer, "retireConfirmLayer");
    engine::addLayerTouchListener(this);
    if (retireConfirmLayer != nullptr) {
        retireConfirmLayer->setVisible(false);
        // Connects the confirmation to retire; without this, confirming would not reach the retire
        // callback.
        retireConfirmLayer->setRetireCallback([this] { retire(); });
    }
}
