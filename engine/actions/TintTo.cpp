/*
 * Blends a node's colour from the one it has when the action starts to a fixed end colour. Each
 * update() works from the two stored colours, not from the current one, so rounding does not build
 * up over the frames.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

std::uint8_t blend(std::uint8_t from, std::uint8_t to, float t) {
    // Computed in float so that a falling channel works, then clamped before the cast: 200 to 100
    // gives 175 at t = 0.25, while t = -1 gives 300, held to 255.
    const float value = from + (float(to) - float(from)) * t;
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 255.0f)));
}

}  // namespace

TintTo* TintTo::create(double duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return engine::create<TintTo>(duration, red, green, blue);
}

bool TintTo::init(double duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    end_ = Color3B(red, green, blue);
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) start_ = target->getColor();
}

void TintTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setColor(Color3B(blend(start_.r, end_.r, t), blend(start_.g, end_.g, t), blend(start_.b, end_.b, t)));
    }
}

}  // namespace engine
