/*
 * Checks the two short texts of a present cell: its body, cut to a fixed length, and the coupon's
 * age in whole hours or days.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Coupon.h"
#include "Classes/Present/PresentCellNode.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Harness.h"

namespace {

TEST(PresentCellNodeTest, TheBodyIsCutAfterFifteenCharactersCountingEachMultiByteOneAsOne) {
    struct Case {
        std::string body;
        std::string shown;
    };
    // Fifteen characters stay whole and a sixteenth is replaced by "...". Fifteen kana take 45
    // bytes in UTF-8, so a cut by bytes would fail here.
    const std::vector<Case> cases = {
        {"", ""},
        {"abcdefghijklmno", "abcdefghijklmno"},
        {"abcdefghijklmnop", "abcdefghijklmno..."},
        {"あいうえおかきくけこさしすせそ", "あいうえおかきくけこさしすせそ"},
        {"あいうえおかきくけこさしすせそた", "あいうえおかきくけこさしすせそ..."},
    };
    for (const Case& c : cases) EXPECT_EQ(PresentCellNode::shortBody(c.body), c.shown) << c.body;
}

TEST(PresentCellNodeTest, TheAgeIsInHoursUpToADayThenInDays) {
    engine::testing::Harness harness;
    struct Case {
        long elapsed;
        const char* shown;
    };
    // Both units round down: 600 seconds are 0 hours, 86399 are 23, and 86400 switches to 1 day.
    const std::vector<Case> cases = {
        {600, "0時間前"}, {3600, "1時間前"}, {86399, "23時間前"}, {86400, "1日前"}, {3 * 86400 + 5, "3日前"},
    };
    for (const Case& c : cases) {
        Coupon coupon;
        coupon.createdAt = static_cast<int>(engine::clock::nowUnixSeconds() - c.elapsed);
        EXPECT_EQ(PresentCellNode::getElapsedSec(&coupon), c.elapsed);
        EXPECT_EQ(PresentCellNode::ageText(PresentCellNode::getElapsedSec(&coupon)), c.shown) << c.elapsed;
    }
}

}  // namespace
