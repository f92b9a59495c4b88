/*
 * Adds a close button and closing by outside touch to the common popup. Both ways end in
 * onCloseButtonPushed, which records the button index and starts the exit animation.
 */
#include "Classes/Dungeon/PartyRoomPopupLayer.h"

#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"

PartyRoomPopupLayer* PartyRoomPopupLayer::create() { return engine::create<PartyRoomPopupLayer>(); }

void PartyRoomPopupLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    PopupLayer::onNodeLoaded(node, loader);
    setTitleVisible(false);
}

std::function<void(engine::Ref*, engine::Control::EventType)> PartyRoomPopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // Only the close button is resolved here; the base class must still get the other names, or
    // its own buttons would lose their handlers.
    if (target == this && name == "onCloseButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onCloseButtonPushed(sender, event); };
    }
    return PopupLayer::onResolveControlSelector(target, name);
}

void PartyRoomPopupLayer::onCloseButtonPushed(engine::Ref*, engine::Control::EventType) {
    // Ignores presses while the popup is animating, so one closing is not started twice.
    if (animating) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    buttonIndex = kCloseButton;
    playExitAnimation();
}

void PartyRoomPopupLayer::closeByOutsideTouch() { onCloseButtonPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); }
