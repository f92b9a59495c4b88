#pragma once

namespace engine {
class Dictionary;
}

namespace HomeApi {

// The answer of a request that grows one unit (power-up, evolution): the grown unit's position
// in "result", the gold in "coin" and the new box in "kivs".
class GrownUnitAnswer {
public:
    // Applies the gold and the new box to the cached state when all three are present; else
    // changes nothing and returns false.
    static bool apply(const engine::Dictionary* body);
};

}  // namespace HomeApi
