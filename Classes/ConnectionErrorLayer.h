#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

// Where a request that got no answer ends up (layout "ConnectionErrorLayer"); its close button
// leads straight back to the title screen.
class ConnectionErrorLayer : public engine::Layer, public engine::SelectorResolver, public engine::NodeLoadedListener {
public:
    static ConnectionErrorLayer* create();

    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // Plays the "no" sound and moves to the title screen at once.
    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);
};
