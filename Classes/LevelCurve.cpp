/*
 * Answers which level an experience total reaches. A curve's constructor fills its threshold table
 * through compute(), levelOf() searches that table, and of() hands out curves from a small cache
 * shared by all callers.
 */
#include "Classes/LevelCurve.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace kiv {

namespace {

// Level 99 gives 98 × 50/49 = 100 steps, and 100 cubed / 10 is 100000, which cancels the division
// in compute(): xp type 1000000 needs 1000000 experience for level 99.
constexpr double kCurveStepPerLevel = 1.0204081632653061;  // 50/49: level 99 reaches the curve's top

}  // namespace

LevelCurve::LevelCurve(int xpType) : xpType_(xpType) {
    for (int level = 0; level < kKeptLevels; ++level) thresholds_[level] = compute(xpType, level);
    // Level 0 is left out because levelOf() starts its search at level 1.
    risesFromLevelOne_ = std::is_sorted(thresholds_.begin() + 1, thresholds_.end());
}

int LevelCurve::levelOf(int experience, int highestLevel) const {
    if (highestLevel < 1) return 1;
    if (risesFromLevelOne_ && highestLevel < kKeptLevels) {
        const auto first = thresholds_.begin() + 1;
        // The count of thresholds not above the experience is the level itself, since the range
        // starts at level 1. With xp type 1000000 the thresholds begin 0, 1, 8, 29, so experience
        // 10 counts three and gives level 3.
        const auto reached = std::upper_bound(first, first + highestLevel, experience) - first;
        return std::max(static_cast<int>(reached), 1);
    }
    // Thresholds that fall somewhere, or levels beyond the table, rule out halving; every
    // candidate is tried and the highest one reached wins.
    int level = 1;
    for (int candidate = 1; candidate <= highestLevel; ++candidate) {
        if (experience >= at(candidate)) level = candidate;
    }
    return level;
}

const LevelCurve& LevelCurve::of(int xpType) {
    static std::unordered_map<int, std::unique_ptr<LevelCurve>> curves;
    static const LevelCurve* last = nullptr;
    if (last != nullptr && last->xpType_ == xpType) return *last;
    auto found = curves.find(xpType);
    if (found == curves.end()) {
        // A table of ever new xp types must not grow without end.
        if (curves.size() >= kKeptCurves) curves.clear();
        found = curves.emplace(xpType, std::unique_ptr<LevelCurve>(new LevelCurve(xpType))).first;
    }
    // A clear() above also destroys the curve `last` pointed to, so it must be set again before
    // the next call reads it.
    last = found->second.get();
    return *last;
}

int LevelCurve::compute(int xpType, int level) {
    const double curveTop = static_cast<float>(xpType / 100000.0);
    const double steps = (static_cast<double>(level) - 1.0) * kCurveStepPerLevel;
    return static_cast<int>(std::lround(curveTop * std::pow(steps, 3.0) / 10.0));
}

}  // namespace kiv
