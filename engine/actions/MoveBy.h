#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves its target by an offset from where it starts, linearly, through the virtual setter. A
// position change made by anyone else while it runs shifts the rest of the move with it (a pager
// that wraps its content around keeps scrolling from the wrapped place).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, const Vec2& delta);
    bool init(double duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    const Vec2& getStartPosition() const { return start_; }
    void setDelta(const Vec2& delta) { delta_ = delta; }

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;  // where this move last put the target
};

}  // namespace engine
