#pragma once

#include <cstdint>
#include <deque>

#include "Classes/PagingContentLayerDelegate.h"
#include "engine/base/Rect.h"
#include "engine/core/LayerColor.h"

namespace engine {
class Array;
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

class PagingContentLayer;
class PagingLayerDelegate;

// The horizontal pager: full-width pages side by side in a container whose x scrolls, with page
// dots below. It follows the finger (with resistance past the first and last page), turns a
// flick into a jump of up to two pages beyond the page nearest to the release, and snaps to a
// page when the finger is lifted. Main thread only.
class PagingLayer : public engine::LayerColor, public PagingContentLayerDelegate {
public:
    static PagingLayer* create();

    PagingLayer();
    ~PagingLayer() override;
    bool init() override;

    // Retains the pages (all `PagingContentLayer`) and lays out the container and the dots.
    virtual void setLayers(engine::Array* pages);
    void onTouchContent(PagingContentLayer* page, int value) override;
    virtual bool getLoop() { return loop_; }
    virtual void setLoop(bool loop) { loop_ = loop; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void setDelegate(PagingLayerDelegate* delegate) { delegate_ = delegate; }
    engine::Array* getLayers() const { return pages_; }
    int getPageIndex() const { return pageIndex_; }
    engine::LayerColor* getContainer() const { return container_; }
    void setPagingControlOffsetY(float dy);
    // The page dots' box in the pager's space; empty before the pages are laid out.
    engine::Rect getPagingControlBoundingBox() const;
    // The pager's own page dots, shown unless a screen draws dots of its own.
    void setPagingControlVisible(bool visible);
    // Off, the pager takes no touch at all.
    void setTouchEnabled(bool enabled) override;
    // Touches that begin outside the area (in the pager's space) are not taken.
    void setTouchArea(const engine::Rect& area) { touchArea_ = area; }

    void jumpTo(int index);
    void pageTo1Prev();
    void pageTo1Next();
    void pageToFirst();
    void scrollToPageIndex(int index, int direction, int speed, bool animated, bool fromTouch);
    void resetAutoScrollAccel() { acceleration_ = 0; }
    void cancelRelocation();
    // True from a touch's start to its end.
    bool isTouching() const { return touching_; }
    // Whether the pager's touches stop at it; the pages must have been set.
    void setSwallowTouches(bool swallow);

protected:
    int pageCount() const;
    float windowWidth() const { return windowSize_.width; }
    // An animated turn towards the page; a change of direction first stops the running scroll.
    void pageStep(int index, int direction);

    bool loop_ = false;
    engine::Array* pages_ = nullptr;           // retained
    engine::LayerColor* container_ = nullptr;  // a child
    int pageIndex_ = 0;
    float dragStartX_ = -1;
    engine::Rect touchArea_;  // touches that begin outside it are not claimed
    bool enabled_ = true;     // false ignores every touch

private:
    enum ActionTag { kScrollTag = 1, kRelocateTag = 2, kInterruptingRelocateTag = 3, kSettleTag = 100 };
    static constexpr int kSerialWrapAbove = 2147483636;

    void layOutPageControl();
    void moveMarker();
    void recordSample(float currentX, float previousX);
    float resistedTarget(float currentX, float startX) const;
    void announcePageAhead(float moved);
    void revealPagesFor(int target);
    void relocate(float duration, const engine::Vec2& destination, bool interrupting, bool easeInOut);
    void settle(int serial);

    engine::Size windowSize_;
    int direction_ = 0;
    bool touching_ = false;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // held by the dispatcher
    engine::Sprite* pageControlBase_ = nullptr;             // a child
    bool pagingControlVisible_ = true;
    float dotsStartX_ = 0;
    engine::Sprite* marker_ = nullptr;  // a child of the base
    PagingLayerDelegate* delegate_ = nullptr;  // not owned
    std::deque<float> samples_;
    int sampleDirection_ = 0;
    std::int64_t lastSampleTimeMs_ = 0;
    int acceleration_ = 0;
    int scrollSerial_ = -1;
};
