#pragma once

#include <vector>

namespace engine {
class Array;
}

namespace kiv {
class Kiv;
}

namespace HomeApi {

// The units a draw brought: the last ones of the player's new unit list, as many as the
// answer's "got" names.
class DrawnKivs {
public:
    // Marks each drawn position as new and returns the units at them in box order; empty without
    // a "got" array. The units belong to the player's list.
    static std::vector<kiv::Kiv*> markLastOfBox(const engine::Array* got);
};

}  // namespace HomeApi
