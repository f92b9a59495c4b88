/*
 * Draws all values from one generator, made and seeded from the system on first use. seed() resets
 * its state, so the same seed and sequence of calls give the same values.
 */
#include "engine/platform/Random.h"

#include "engine/base/EngineLog.h"

namespace engine::random {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void seed(std::uint64_t value) { generator().seed(value); }

std::uint32_t nextU32() { return static_cast<std::uint32_t>(generator()() >> 32); }

int nextInt(int lo, int hi) {
    if (hi < lo) {
        engine::log::warn("random: nextInt(%d, %d) has an empty range", lo, hi);
        return lo;
    }
    // The 64-bit arithmetic keeps the full int range, 2^32 values, from overflowing.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = generator()();
    while (draw >= limit) draw = generator()();
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

// Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53.
double next01() { return static_cast<double>(generator()() >> 11) * 0x1.0p-53; }

}  // namespace engine::random
