#pragma once

#include "engine/core/Layer.h"

class PagingContentLayerDelegate;

// One page of a pager. A draggable page never claims a touch, so the pager's drag goes through;
// subclasses react to taps in their touch-ended handler, which the pager calls on a tap.
class PagingContentLayer : public engine::Layer {
public:
    static PagingContentLayer* create();

    virtual PagingContentLayerDelegate* getDelegate() { return delegate_; }
    virtual void setDelegate(PagingContentLayerDelegate* delegate) { delegate_ = delegate; }
    virtual void setIsDraggable(bool draggable) { draggable_ = draggable; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    PagingContentLayerDelegate* delegate_ = nullptr;  // not owned
    bool draggable_ = false;
};
