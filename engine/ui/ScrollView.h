#pragma once

#include "engine/core/Layer.h"

namespace engine {

class ScrollViewDelegate;

// A view rectangle onto a larger container. The content offset is the container's position;
// it lies in bounds between maxContainerOffset() and minContainerOffset(). A drag moves the
// container along the allowed direction, then the offset glides on (each frame by the last
// delta, shrinking by 0.95) and an out-of-bounds offset returns into bounds over 0.15 s.
//
// addChild adds to the view node itself, which does not scroll; content goes into the
// container. The node's own content size is the view size; getContentSize() and
// setContentSize() on a ScrollView mean the container's.
class ScrollView : public Layer {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    static constexpr float kAnimatedOffsetDuration = 0.15f;
    // A touch becomes a drag once it is this far from where it started.
    static constexpr float kDragThreshold = 7.0f;
    static constexpr float kDecelerationRate = 0.95f;
    static constexpr float kDecelerationStop = 1.0f;

    // With a null container a new Node is used.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    ScrollView();
    bool init(const Size& viewSize, Node* container = nullptr);

    virtual void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // Replaces (and removes) the old container; the new one is placed by its lower-left corner.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Stored only.
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    // Stored and reported to the delegate; it also scales the content size in the bounds.
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

    // --- Offsets -----------------------------------------------------------------------------
    Vec2 getContentOffset() const;
    // Clamped into bounds only when bounce is off; animated takes kAnimatedOffsetDuration.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves there with an action, reporting once per frame; the last frame lands on `offset`.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    virtual Vec2 maxContainerOffset() const;
    virtual Vec2 minContainerOffset() const;
    bool isOffsetInBounds(const Vec2& offset) const;
    Vec2 clampOffsetToBounds(const Vec2& offset) const;
    // Moves the container and reports the change, with no clamping; used by offset animations.
    void moveContentTo(const Vec2& offset);

    // --- Touch -------------------------------------------------------------------------------
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Forgets the tracked touch and clears dragging and touch-moved, without any glide.
    void cancelAllTouches();
    // Ends the glide after a drag and a pending return into bounds.
    void stopDeceleration();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    // Called after every offset change; reports to the delegate.
    virtual void contentOffsetChanged();
    bool isTrackingTouch(const Touch* touch) const;
    bool isTouchInView(const Touch* touch) const;

private:
    Vec2 touchDeltaAlongDirection(const Touch* touch) const;
    void startDeceleration();
    void decelerate();
    // Starts the return into bounds when the offset is outside them.
    void returnIntoBounds();
    void endTracking();

    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::BOTH;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    float zoomScale_ = 1;
    ScrollViewDelegate* delegate_ = nullptr;

    bool tracking_ = false;
    int trackedTouchId_ = 0;
    bool touchMoved_ = false;
    bool dragging_ = false;
    Vec2 scrollDistance_;  // the last drag delta, then the glide per frame
};

}  // namespace engine
