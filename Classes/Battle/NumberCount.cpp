#include "Classes/Battle/NumberCount.h"

#include <cstdio>

namespace kiv::battle {
namespace {

// Frame times add up in float; a count due at its duration must not wait a frame for rounding.
constexpr float kDueTolerance = 1e-6f;

}  // namespace

NumberCount NumberCount::at(int start, int end, float elapsed, float duration) {
    if (elapsed + kDueTolerance >= duration) return {end, true};
    return {start + static_cast<int>(static_cast<float>(end - start) * elapsed / duration), false};
}

std::string NumberCount::format(const std::string& numberFormat, int n) {
    char text[64];
    std::snprintf(text, sizeof text, numberFormat.c_str(), n);
    return text;
}

}  // namespace kiv::battle
