#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves its target by an offset in `jumps` parabolic hops of the given height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double duration, const Vec2& delta, float height, int jumps);
    bool init(double duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    const Vec2& getStartPosition() const { return start_; }
    void setDelta(const Vec2& delta) { delta_ = delta; }

private:
    Vec2 delta_;
    Vec2 start_;
    float height_ = 0;
    int jumps_ = 1;
};

}  // namespace engine
