/*
 * Runs a two-button dialog: the layout resolves each button's handler by name, and a tap plays a
 * sound, hides the layer and calls the matching callback. Hiding does not remove the layer, so the
 * same instance can be shown again.
 */
#include "Classes/Battle/BattleReconnectConfirmLayer.h"

#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayerTouchListener.h"

BattleReconnectConfirmLayer* BattleReconnectConfirmLayer::create() { return engine::create<BattleReconnectConfirmLayer>(); }

void BattleReconnectConfirmLayer::onReconnectButtonTapped(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Hidden before the callback runs, so a callback that shows the layer again is not undone
    // afterwards.
    setVisible(false);
    // An unset callback is skipped, since calling an empty std::function throws.
    if (reconnectCallback) reconnectCallback();
}

void BattleReconnectConfirmLayer::onDisconnectButtonTapped(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    setVisible(false);
    if (cancelCallback) cancelCallback();
}

// Claims a touch only while the layer and its ancestors are visible; when hidden, it lets touches
// through to what lies below.
bool BattleReconnectConfirmLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isVisibleInTree(); }

std::function<void(engine::Ref*, engine::Control::EventType)> BattleReconnectConfirmLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onReconnectButtonTapped") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onReconnectButtonTapped(sender, event); };
    }
    if (name == "onDisconnectButtonTapped") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onDisconnectButtonTapped(sender, event); };
    }
    return {};
}

bool BattleReconnectConfirmLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // A node of another type makes the cast yield null, so the member stays unset and the
    // assignment is reported as not handled.
    if (memberName == "reconnectButton") return (reconnectButton = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    if (memberName == "disconnectButton") return (disconnectButton = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    return false;
}

void BattleReconnectConfirmLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Checked here because the members are assigned while the layout is being read, before this
    // call.
    KIV_CHECK_LAYOUT_MEMBER(reconnectButton, "reconnectButton");
    KIV_CHECK_LAYOUT_MEMBER(disconnectButton, "disconnectButton");
    engine::addLayerTouchListener(this);
}
