#pragma once

#include "Classes/QVLayer.h"
#include "engine/base/Rect.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// A screen with a panel that the player drags open and closed sideways by a handle. A tap on the
// handle toggles the panel; a drag ends open or closed by the way the finger last moved.
// Touches outside the panel and the handle are left to others.
class SlideLayer : public QVLayer {
public:
    static constexpr int kMoveTag = 1;
    static constexpr float kMoveSeconds = 0.1f;

    virtual engine::Vec2 getClosedPosition() = 0;
    virtual engine::Vec2 getOpenPosition() = 0;
    virtual engine::Node* getHandleNode() = 0;
    virtual engine::Node* getPanelNode() = 0;
    virtual engine::Rect getHandleRect();
    virtual bool isIntersectHandle(engine::Touch* touch);
    virtual void closeAction();
    virtual void openAction();
    virtual void moveAction(const engine::Vec2& position);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    SlideLayer();

    engine::Node* slideTarget = nullptr;  // the node that moves; this layer unless a subclass says otherwise

private:
    float clampedTargetX(float dx);

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // held by the dispatcher
    bool dragging_ = false;
    bool opening_ = false;
    bool handleTap_ = false;
};
