/*
 * Interpolates a scroll view's offset over the action's time, moving the view through
 * moveContentTo; on another kind of node it warns and does nothing.
 */
#include "engine/ui/ScrollOffsetTo.h"

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/ui/ScrollView.h"

namespace engine {

ScrollOffsetTo* ScrollOffsetTo::create(double duration, const Vec2& offset) {
    return engine::create<ScrollOffsetTo>(duration, offset);
}

bool ScrollOffsetTo::init(double duration, const Vec2& offset) {
    end_ = offset;
    return initWithDuration(duration);
}

void ScrollOffsetTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    view_ = dynamic_cast<ScrollView*>(target);
    if (view_ == nullptr) {
        log::warn("ScrollOffsetTo runs only on a scroll view");
        return;
    }
    // Read at start, so scrolling between create and run is respected.
    start_ = view_->getContentOffset();
}

void ScrollOffsetTo::update(float t) {
    if (view_ == nullptr) return;
    // Returning end_ itself avoids a rounding error in the last step.
    const Vec2 offset = t >= 1.0f ? end_ : start_ + (end_ - start_) * t;
    if (offset != view_->getContentOffset()) view_->moveContentTo(offset);
}

}  // namespace engine
