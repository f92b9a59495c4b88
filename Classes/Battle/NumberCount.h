#pragma once

#include <string>

namespace kiv::battle {

// Where a count from a start number to an end number stands after some time: the number to
// show and whether the count has reached its end. Shared by the counting labels.
struct NumberCount {
    int number = 0;
    bool finished = false;

    // The end number once elapsed reaches the duration (with the engine's 1 µs tolerance),
    // otherwise start + (end - start) x elapsed / duration, truncated.
    static NumberCount at(int start, int end, float elapsed, float duration);
    // The number format applied to n.
    static std::string format(const std::string& numberFormat, int n);
};

}  // namespace kiv::battle
