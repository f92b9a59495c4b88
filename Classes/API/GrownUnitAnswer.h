#pragma once

namespace engine {
class Dictionary;
}

namespace HomeApi {

// The answer of a request that grows one unit (power-up, evolution): the grown unit's position
// in "result", the gold in "coin", the new box in "kivs" and the six decks.
class GrownUnitAnswer {
public:
    // Applies the gold and the new box to the cached state when all three are present, and the
    // decks that are present in any case; returns whether everything was there.
    static bool apply(const engine::Dictionary* body);

private:
    static bool applyUnits(const engine::Dictionary* body);
};

}  // namespace HomeApi
