/*
 * Declares a dialog that is driven from two sides: the layout reader wires its buttons through the
 * resolver and assigner interfaces, and the owner supplies what each answer does.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
}

// The offer to reconnect after the connection failed or the battle server fell silent. While it
// is shown it swallows every touch. The callbacks are set each time it is shown.
class BattleReconnectConfirmLayer : public engine::Layer,
                                    public engine::SelectorResolver,
                                    public engine::MemberAssigner,
                                    public engine::NodeLoadedListener {
public:
    static BattleReconnectConfirmLayer* create();

    // The callback is kept after a tap, so it stays in force until replaced; an empty one makes
    // the button merely close the dialog.
    void setReconnectCallback(std::function<void()> callback) { reconnectCallback = std::move(callback); }
    void setCancelCallback(std::function<void()> callback) { cancelCallback = std::move(callback); }

    void onReconnectButtonTapped(engine::Ref* sender, engine::Control::EventType event);
    void onDisconnectButtonTapped(engine::Ref* sender, engine::Control::EventType event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Returns an empty function for another target or an unknown name. The handlers capture this,
    // so they must not be called after the layer is gone.
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Null until the layout assigns them; this class does not delete them.
    engine::ControlButton* reconnectButton = nullptr;
    engine::ControlButton* disconnectButton = nullptr;
    std::function<void()> reconnectCallback;
    std::function<void()> cancelCallback;
};
