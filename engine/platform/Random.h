#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The random seam: one mt19937_64 generator, seeded from the system at start and reseeded by
// tests. Main thread only.
namespace engine::random {

void seed(std::uint64_t value);
std::uint32_t nextU32();
// Inclusive on both ends; lo when hi < lo.
int nextInt(int lo, int hi);
// In [0, 1).
double next01();

template <class T>
void shuffle(std::vector<T>& values) {
    for (std::size_t i = values.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(nextInt(0, static_cast<int>(i - 1)));
        std::swap(values[i - 1], values[j]);
    }
}

}  // namespace engine::random
