/*
 * Feeds building levels and material counts to progressOf and compares the caption and percentage
 * it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Building.h"
#include "Classes/TeamTowerElementNode.h"

namespace {

// The way to a crystal's next level as a tower page and the invest popup read it.
TEST(TowerProgressTest, TheBarIsTheShareOfTheLevelsSpanCutToAWholeNumberAndFullAtTheTopOrWithoutASpan) {
    struct Case {
        const char* what;
        int lv, mat, prevMat, nextMat;
        bool top;
        std::string caption;
        float percent;
    };
    // The percentage is (mat - prevMat) * 100 / (nextMat - prevMat) without its fraction: 67 of 90
    // is 74.4, so 74. The caption shows nextMat - mat, here 23. A span of zero or less, such as
    // 100 - 200, gives 100, while the caption still shows the plain difference, -20.
    const std::vector<Case> cases = {
        {"five short", 4, 395, 300, 400, false, "レベルアップまで:5", 95},
        {"a third, cut down", 1, 67, 0, 90, false, "レベルアップまで:23", 74},
        {"just begun", 2, 100, 100, 200, false, "レベルアップまで:100", 0},
        {"the top", 10, 900, 900, 900, true, "Lvが上限に達しています", 100},
        {"no span from the server", 1, 0, 0, 0, false, "レベルアップまで:0", 100},
        {"a span below nothing", 2, 120, 200, 100, false, "レベルアップまで:-20", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Building building;
        building.lv = c.lv;
        building.mat = c.mat;
        building.prevMat = c.prevMat;
        building.nextMat = c.nextMat;
        building.isMaxLv = c.top;
        const TeamTowerElementNode::Progress progress = TeamTowerElementNode::progressOf(building);
        EXPECT_EQ(progress.caption, c.caption);
        EXPECT_FLOAT_EQ(progress.percent, c.percent);
    }
}

}  // namespace
