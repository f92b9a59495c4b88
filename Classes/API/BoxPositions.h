#pragma once

#include <vector>

namespace engine {
class Array;
}

namespace HomeApi {

// Box positions as the unit requests send them.
class BoxPositions {
public:
    // An autoreleased array of the positions that name a unit the player holds (0 to the number
    // of units held - 1), in the given order.
    static engine::Array* heldInBox(const std::vector<int>& positions);
};

}  // namespace HomeApi
