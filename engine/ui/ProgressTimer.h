#pragma once

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Vec2.h"
#include "engine/core/Node.h"

namespace engine {

class Sprite;

// Shows a part of a sprite (retained, not a child) by a percentage, which the progress actions
// drive. The content size is the sprite's. Type, midpoint, bar change rate and direction are
// stored only. Anchored at its centre.
class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { RADIAL, BAR };

    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);

    ProgressTimer();
    ~ProgressTimer() override;
    bool init(Sprite* sprite);

    // Clamped to 0..100 (NaN reads as 0).
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }

private:
    Sprite* sprite_ = nullptr;
    float percentage_ = 0;
    Type type_ = Type::RADIAL;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverseDirection_ = false;
};

}  // namespace engine
