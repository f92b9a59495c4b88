#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves its target to a position, linearly from where it starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, const Vec2& position);
    bool init(double duration, const Vec2& position);

    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

}  // namespace engine
