/*
 * Declares a modal yes/no layer that plugs into the layout loader through three interfaces:
 * selectors, members and the loaded notice. Its owner sets the callback, then shows the layer; the
 * layer hides itself on either answer.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Menu;
}

// "Really retire?" inside the continue dialog and the battle menu page. While it is shown it
// swallows every touch.
class BattleRetireConfirmLayer : public engine::Layer,
                                 public engine::SelectorResolver,
                                 public engine::MemberAssigner,
                                 public engine::NodeLoadedListener {
public:
    static BattleRetireConfirmLayer* create();

    // Replaces any earlier callback; with an empty one, OK just hides the layer.
    void setRetireCallback(std::function<void()> callback) { retireCallback = std::move(callback); }

    void onOkButtonTapped(engine::Ref* sender);
    void onCancelButtonTapped(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Null until the layout assigns it; no reference is taken here.
    engine::Menu* confirmMenu = nullptr;
    // Kept after OK, so a later confirmation runs it again.
    std::function<void()> retireCallback;
};
