/*
 * Connects the close button of the connection error screen to its handler. The layout asks for a
 * handler by name, gets a lambda bound to this layer, and a press then plays a sound and changes
 * the scene.
 */
#include "Classes/ConnectionErrorLayer.h"

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"

ConnectionErrorLayer* ConnectionErrorLayer::create() { return engine::create<ConnectionErrorLayer>(); }

std::function<void(engine::Ref*, engine::Control::EventType)> ConnectionErrorLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onClosePushed") return {};
    // The lambda holds a plain pointer to the layer, so it must not be called after the layer is
    // gone.
    return [this](engine::Ref* sender, engine::Control::EventType event) { onClosePushed(sender, event); };
}

void ConnectionErrorLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

void ConnectionErrorLayer::onClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    kiv::transitionTo(LayoutNames::OpeningTitleLayer);
}
