#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

class ScrollView;

// Moves a scroll view's content offset linearly to a target, reporting each frame's offset to
// the view's delegate; its last update lands exactly on the target. It must run on the scroll
// view itself, so that it can never outlive the view.
class ScrollOffsetTo : public ActionInterval {
public:
    static ScrollOffsetTo* create(double duration, const Vec2& offset);
    bool init(double duration, const Vec2& offset);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScrollView* view_ = nullptr;
    Vec2 start_;
    Vec2 end_;
};

}  // namespace engine
