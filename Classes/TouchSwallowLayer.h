#pragma once

#include "engine/base/Ref.h"
#include "engine/core/LayerColor.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// A colour layer that swallows every touch beginning on it while it is visible, so nothing
// below reacts. It can also report touches that begin outside a given node (a popup's panel,
// say). Its listener lives from entry to exit.
class TouchSwallowLayer : public engine::LayerColor {
public:
    static TouchSwallowLayer* create();

    // After this, a touch beginning outside `outsideNode` calls `selector` on `target` (when both
    // are set). The first argument is not used. Neither node nor target is retained.
    void setTouchOutsideOfNodeCallback(engine::Node* node, engine::Node* outsideNode, engine::Ref* target,
                                       engine::SEL_CallFunc selector);

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    void callOutsideCallbackFor(engine::Touch* touch);

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // held by the dispatcher
    engine::Node* outsideNode_ = nullptr;
    engine::Ref* callbackTarget_ = nullptr;
    engine::SEL_CallFunc callbackSelector_ = nullptr;
};
