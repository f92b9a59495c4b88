/*
 * Fills the member pointers by name while the layout loads, then prepares the volume sliders and
 * the two platform-dependent switches and hides the sections. The owner sets the remaining values
 * and calls showNodes, which reveals the sections and attaches this layer to the switches; states
 * set before that go unreported. Afterwards a turned switch arrives in onSwitchChanged, which
 * handles the layout switch here and passes the others to the delegate. Volume changes bypass the
 * delegate and go straight to the sound functions.
 */
#include "Classes/Other/OptionContentLayer.h"

#include "Classes/BGMManager.h"
#include "Classes/ControlHandlerTable.h"
#include "Classes/KivScene.h"
#include "Classes/KivSliderControl.h"
#include "Classes/KivSound.h"
#include "Classes/KivSwitchControl.h"
#include "Classes/LayoutNames.h"
#include "Classes/Other/OptionContentLayerDelegate.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kIPadModelPrefix = "iPad";

// Truncates instead of rounding: 0.756 gives 75.
int percentOf(float volume) { return static_cast<int>(volume * 100); }

}  // namespace

OptionContentLayer* OptionContentLayer::create() { return engine::create<OptionContentLayer>(); }

// The strings must match the member names in the layout. A pointer is filled only through this
// table, so one that is left out stays null and its control is skipped by the null checks below.
OptionContentLayer::OptionContentLayer() {
    members_.add("soundNode", soundNode_)
        .add("pushNode", pushNode_)
        .add("layoutNode", layoutNode_)
        .add("dungeonSwitch1", dungeonSwitch1_)
        .add("dungeonSwitch2", dungeonSwitch2_)
        .add("systemSwitch", systemSwitch_)
        .add("nightmodeSwitch", nightmodeSwitch_)
        .add("chatSwitch", chatSwitch_)
        .add("activitySwitch", activitySwitch_)
        .add("partySwitch", partySwitch_)
        .add("layoutSwitch", layoutSwitch_)
        .add("googlePlayLoginSwitch", googlePlayLoginSwitch_)
        .add("bgmVolume", bgmVolume_)
        .add("seVolume", seVolume_)
        .add("startTimeLabel", startTimeLabel_)
        .add("endTimeLabel", endTimeLabel_)
        .add("startTimeButton", startTimeButton_)
        .add("endTimeButton", endTimeButton_)
        .add("nightModeGrayoutSprite", nightModeGrayoutSprite_);
}

// Ends the registration made in onNodeLoaded, so a later sign-in result is not delivered to a
// destroyed layer.
OptionContentLayer::~OptionContentLayer() { AppPlatform::unregisterListener(this); }

bool OptionContentLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> OptionContentLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means that this layer offers no handler for the target.
    if (target != this) return {};
    // The entries hold member pointers and no instance, so one static table serves every layer;
    // the lookup supplies this.
    static const kiv::ControlHandlerEntry<OptionContentLayer> handlers[] = {
        {"onStartTimePushed", &OptionContentLayer::onStartTimePushed},
        {"onEndTimePushed", &OptionContentLayer::onEndTimePushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

// Relies on the members having been assigned already. The switch states are set here, before
// showNodes attaches the delegate; otherwise setting layoutSwitch_ could come back through
// onSwitchChanged and flip the design height.
void OptionContentLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    AppPlatform::registerListener(this);
    setSectionsVisible(false);
    manageIPadOnlyOptions();
    manageAndroidOnlyOptions();
    setUpSliders();
}

void OptionContentLayer::setSectionsVisible(bool visible) {
    for (engine::Node* section : {soundNode_, pushNode_, layoutNode_}) {
        if (section != nullptr) section->setVisible(visible);
    }
}

void OptionContentLayer::manageIPadOnlyOptions() {
    if (layoutSwitch_ == nullptr) return;
    // rfind with position 0 can match only at the start, so this is a prefix test: "iPad4,1"
    // passes, "iPhone6,1" does not.
    const bool iPad = AppPlatform::deviceName().rfind(kIPadModelPrefix, 0) == 0;
    layoutSwitch_->setEnabled(iPad);
    if (iPad) {
        // On stands for the tall layout: a design height of 1136 turns the switch on, 960 turns it
        // off.
        layoutSwitch_->setOn(engine::Director::getInstance()->getDesignResolutionSize().height == kTallDesignHeight);
    }
}

void OptionContentLayer::manageAndroidOnlyOptions() {
    if (googlePlayLoginSwitch_ == nullptr) return;
    googlePlayLoginSwitch_->setEnabled(true);
    googlePlayLoginSwitch_->setOn(AppPlatform::isSignedInToGooglePlay());
}

void OptionContentLayer::setUpSliders() {
    if (bgmVolume_ != nullptr) {
        // The stored volume is shown before the handler is installed, so opening the screen
        // neither starts music nor writes the volume back.
        bgmVolume_->setCurrentPercent(percentOf(kiv::getSoundBGMVolume()));
        bgmVolume_->setOnValueChanged([this](engine::Ref*, engine::Slider::EventType) {
            // With no music playing the player could not hear the new volume, so the default track
            // is started first.
            if (!BGMManager::sharedManager()->isPlayingBGM()) kiv::playBGM(SoundNames::BGM_DEFAULT, true);
            // The cast keeps the division in floating point: 75 percent becomes 0.75.
            kiv::setSoundBGMVolume(static_cast<float>(bgmVolume_->getCurrentPercent()) / 100);
        });
    }
    if (seVolume_ != nullptr) {
        seVolume_->setCurrentPercent(percentOf(kiv::getSoundSEVolume()));
        seVolume_->setOnValueChanged([this](engine::Ref*, engine::Slider::EventType) {
            kiv::setSoundSEVolume(static_cast<float>(seVolume_->getCurrentPercent()) / 100);
        });
        // The sample sound plays once, when the drag ends, and not at each step of it. The value
        // handler has been applying the volume during the drag.
        seVolume_->setOnSlideEnded([](engine::Ref*, engine::Slider::TouchEventType event) {
            if (event == engine::Slider::TouchEventType::ENDED) kiv::playSoundEffect(SoundNames::SE_YES, false);
        });
    }
}

// Call this after the switches have received their values: from here on their changes reach
// onSwitchChanged.
void OptionContentLayer::showNodes() {
    setSectionsVisible(true);
    for (KivSwitchControl* control : {dungeonSwitch1_, dungeonSwitch2_, systemSwitch_, nightmodeSwitch_, chatSwitch_,
                                      activitySwitch_, partySwitch_, layoutSwitch_, googlePlayLoginSwitch_}) {
        if (control != nullptr) control->setDelegate(this);
    }
}

void OptionContentLayer::tintNightModeArea(bool nightModeOn) {
    if (nightModeGrayoutSprite_ != nullptr) {
        nightModeGrayoutSprite_->setColor(nightModeOn ? engine::Color3B::WHITE : engine::Color3B::GRAY);
    }
}

void OptionContentLayer::onStartTimePushed(engine::Ref*, engine::Control::EventType) {
    pressTimeButton(OptionContentLayerDelegate::StartTime);
}

void OptionContentLayer::onEndTimePushed(engine::Ref*, engine::Control::EventType) {
    pressTimeButton(OptionContentLayerDelegate::EndTime);
}

void OptionContentLayer::pressTimeButton(int type) {
    // With night mode off the two times have no effect, so they cannot be edited.
    if (delegate_ == nullptr || nightmodeSwitch_ == nullptr || !nightmodeSwitch_->isOn()) return;
    // The bound itself is excluded: at y -160 the press is dropped, at -159 it goes through.
    if (getPositionY() <= kLowestTimeButtonsY) return;
    delegate_->onButtonPressed(static_cast<OptionContentLayerDelegate::NotificationButtonTypes>(type));
}

void OptionContentLayer::onSwitchChanged(KivSwitchControl* control, bool) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The layout switch is not forwarded. The design size changes before the move starts, so the
    // title screen opens under the new height.
    if (control == layoutSwitch_) {
        changeAspect();
        kiv::transitionTo(LayoutNames::OpeningTitleLayer);
        return;
    }
    if (delegate_ != nullptr) delegate_->notificationSwitchChanged(control);
}

void OptionContentLayer::changeAspect() {
    engine::Director* director = engine::Director::getInstance();
    // Read before anything is changed, since both the stored flag and the new height derive from
    // it. From 1136 the flag becomes false and the height 960; from any other height the flag
    // becomes true and the height 1136.
    const bool wasTall = director->getDesignResolutionSize().height == kTallDesignHeight;
    kiv::SaveDataManager::getInstance()->setIsSlenderLayout(!wasTall);
    director->setDesignResolutionSize(kDesignWidth, wasTall ? kShortDesignHeight : kTallDesignHeight,
                                      engine::ResolutionPolicy::SHOW_ALL);
}

// A failed sign-in leaves the switch off without reporting a change the player did not make.
void OptionContentLayer::onSignInToGooglePlayFailed() {
    if (googlePlayLoginSwitch_ == nullptr) return;
    // The previous delegate is put back, not this, because a failure can arrive before showNodes,
    // when this layer has not attached itself yet.
    KivSwitchControlDelegate* delegate = googlePlayLoginSwitch_->getDelegate();
    googlePlayLoginSwitch_->setDelegate(nullptr);
    googlePlayLoginSwitch_->setOn(false);
    googlePlayLoginSwitch_->setDelegate(delegate);
}

// Nothing to update: a sign-in started from the switch finds it already on.
void OptionContentLayer::onSignInToGooglePlaySuccessful() {}
