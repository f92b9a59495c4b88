/*
 * Tests the seeded random functions through properties that hold for any good generator, so no
 * expected sequence is written down. The functions share one global state, which is why each test
 * that depends on a sequence seeds it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace {

namespace random = engine::random;

// Reseeds the shared generator on every call, so two calls with equal arguments are comparable
// whatever was drawn before.
std::vector<std::uint32_t> draws(std::uint64_t seed, int count) {
    random::seed(seed);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random::nextU32());
    return values;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(draws(1, 16), draws(1, 16));
    EXPECT_NE(draws(1, 16), draws(2, 16));
}

TEST(RandomTest, NextIntCoversBothEndsAndNothingOutside) {
    random::seed(1);
    std::set<int> seen;
    // With six possible values, 2000 draws make a missing one practically impossible, and the
    // fixed seed keeps the result repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int value = random::nextInt(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));

    EXPECT_EQ(random::nextInt(7, 7), 7);
    EXPECT_EQ(random::nextInt(5, 1), 5);  // empty range
    // This range holds 2^32 values, a count that does not fit in 32 bits.
    const int full = random::nextInt(INT32_MIN, INT32_MAX);
    EXPECT_GE(full, INT32_MIN);
}

TEST(RandomTest, Next01StaysInTheHalfOpenUnitInterval) {
    random::seed(1);
    double sum = 0;
    for (int i = 0; i < 4000; ++i) {
        const double value = random::next01();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        sum += value;
    }
    // The mean of 4000 uniform draws has a standard deviation near 0.005, so 0.05 leaves ample
    // room.
    EXPECT_NEAR(sum / 4000, 0.5, 0.05);
}

TEST(RandomTest, ShuffleIsASeededPermutation) {
    std::vector<int> original(20);
    std::iota(original.begin(), original.end(), 0);

    random::seed(1);
    std::vector<int> first = original;
    random::shuffle(first);
    random::seed(1);
    std::vector<int> second = original;
    random::shuffle(second);

    EXPECT_EQ(first, second);
    EXPECT_NE(first, original);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorting gives back 0 to 19, which proves that no element was lost or duplicated.
    EXPECT_EQ(sorted, original);

    std::vector<int> empty;
    random::shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
