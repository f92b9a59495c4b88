#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Changes its target's colour linearly from its colour at the start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    bool init(double duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B start_;
    Color3B end_;
};

}  // namespace engine
