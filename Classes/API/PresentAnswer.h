#pragma once

namespace engine {
class Dictionary;
}

namespace HomeApi {

// The answer of a request that receives presents: the stones in "vc", the friend points, the
// gold in "coin", the new box in "kivs", the current deck (counted from 1) and the six decks.
class PresentAnswer {
public:
    // Applies to the cached player each of them that the answer holds.
    static void apply(const engine::Dictionary* body);
};

}  // namespace HomeApi
