#pragma once

#include <array>
#include <cstddef>

namespace kiv {

// The experience at which each level begins on a unit's growth curve. The curve depends on its
// xp type alone (the experience needed for level 99), so the thresholds of the levels a unit can
// reach are computed once per xp type and kept for every unit of that type. Main thread only.
class LevelCurve {
public:
    // The curve of the xp type, computed on first use; it stays valid until more curves are
    // asked for than are kept, so callers hold it only while they read it.
    static const LevelCurve& of(int xpType);

    // The threshold of the level: lround(F × pow((level − 1) × 50/49, 3) / 10), F being the xp type
    // / 100000 narrowed to a float.
    static int compute(int xpType, int level);

    int at(int level) const {
        return level >= 0 && level < kKeptLevels ? thresholds_[level] : compute(xpType_, level);
    }

    // The highest level from 1 to `highestLevel` whose threshold the experience reaches, or 1
    // when it reaches none.
    int levelOf(int experience, int highestLevel) const;

private:
    static constexpr int kKeptLevels = 256;
    static constexpr std::size_t kKeptCurves = 64;

    explicit LevelCurve(int xpType);

    int xpType_;
    std::array<int, kKeptLevels> thresholds_;
    // Whether the kept thresholds from level 1 on never fall (they do only where they pass the
    // int range), so that a level can be found by halving.
    bool risesFromLevelOne_ = true;
};

}  // namespace kiv
