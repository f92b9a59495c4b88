#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Moves its target to a position in `jumps` parabolic hops of the given height.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(double duration, const Vec2& position, float height, int jumps);
    bool init(double duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

}  // namespace engine
