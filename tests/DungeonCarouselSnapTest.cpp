/*
 * Checks the arithmetic of the carousel with plain numbers and no table: which row an offset
 * stands for, where the next snapping step lands, and how strongly plates and picture are drawn.
 * The offset gets more negative as the list scrolls on, so row r rests at -170 * r. A position is
 * computed first and then passed to the snapping step together with the last movement and the
 * frame time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Classes/Dungeon/DungeonCarouselSnap.h"

namespace {

// The tolerance is a share of a row, here 0.05 * 170 = 8.5 points, whereas the minimum step is in
// points and the glide speed in points per second.
DungeonCarouselSnap worldCarousel() {
    DungeonCarouselSnap::Settings settings;
    settings.rowHeight = 170;
    settings.tolerance = 0.05f;
    settings.minimumStep = 5;
    settings.glideSpeed = 500;
    settings.clampToList = true;
    return DungeonCarouselSnap(settings);
}

TEST(DungeonCarouselSnapTest, TheCurrentRowIsTheNearestHalfWayGoesToTheLaterAndBothEndsAreClamped) {
    struct Case {
        float offsetY;
        int count;
        int current;
        float row;
    };
    // The row is the negated offset divided by 170, held between 0 and the count less 0.51. So
    // -2000 gives 2.49 of three rows, which still rounds to the last index, 2. An empty list gives
    // row 0 instead of a negative limit.
    const std::vector<Case> cases = {
        {0, 3, 0, 0},         {-85, 3, 1, 0.5f},    {-84, 3, 0, 84 / 170.0f}, {-340, 3, 2, 2},
        {170, 3, 0, 0},       {-2000, 3, 2, 2.49f}, {-500, 1, 0, 0.49f},      {0, 0, 0, 0},
    };
    const DungeonCarouselSnap snap = worldCarousel();
    for (const Case& c : cases) {
        const DungeonCarouselSnap::Position position = snap.positionAt(c.offsetY, c.count);
        EXPECT_EQ(position.current, c.current) << c.offsetY << " of " << c.count;
        EXPECT_NEAR(position.row, c.row, 1e-4) << c.offsetY << " of " << c.count;
    }
}

TEST(DungeonCarouselSnapTest, SnappingStepsTowardTheRowUnlessDraggedOrGlidingAndLandsOnIt) {
    const DungeonCarouselSnap snap = worldCarousel();
    const float dt = 1 / 60.0f;
    const auto at = [&](float offsetY) { return snap.positionAt(offsetY, 3); };
    // The second argument is the movement of the last frame. At rest the step is the minimum of 5
    // points, towards row 1 at -170.
    EXPECT_EQ(snap.snappedOffset(-100, 0, dt, false, at(-100)), std::optional<float>(-105)) << "the least step";
    EXPECT_EQ(snap.snappedOffset(-100, -20, dt, false, at(-100)), std::nullopt) << "1200 points per second glide";
    EXPECT_NEAR(snap.snappedOffset(-100, 8, dt, false, at(-100)).value_or(0), -107.2f, 1e-4) << "480: 0.9 of it";
    EXPECT_EQ(snap.snappedOffset(-100, 0, dt, true, at(-100)), std::nullopt) << "dragged";
    // 4 points away is inside the 8.5 of tolerance and lands at once; the 10 points of the next
    // case are outside and take a step.
    EXPECT_EQ(snap.snappedOffset(-166, 0, dt, false, at(-166)), std::optional<float>(-170)) << "within tolerance";
    EXPECT_EQ(snap.snappedOffset(-160, 0, dt, false, at(-160)), std::optional<float>(-165));
    // The position is taken at -155 on purpose, to get past the tolerance check: a step of 5 from
    // -167.5 would reach -172.5 and is held at -170.
    EXPECT_EQ(snap.snappedOffset(-167.5f, 0, dt, false, at(-155)), std::optional<float>(-170)) << "never past the row";
    EXPECT_EQ(snap.snappedOffset(120, 0, dt, false, at(120)), std::optional<float>(0)) << "above the list: on row 0 at once";
}

TEST(DungeonCarouselSnapTest, PlatesAndPictureAreDrawnByNearnessWithLevelsCutToEightBits) {
    EXPECT_FLOAT_EQ(DungeonCarouselSnap::currentScale(0), 1.2f);
    EXPECT_FLOAT_EQ(DungeonCarouselSnap::currentScale(0.5f), 1.1f);
    EXPECT_EQ(DungeonCarouselSnap::currentGrey(0), 255);
    EXPECT_EQ(DungeonCarouselSnap::currentGrey(0.5f), 191);
    EXPECT_EQ(DungeonCarouselSnap::neighbourGrey(0), 128);
    EXPECT_EQ(DungeonCarouselSnap::neighbourGrey(0.5f), 192);
    // Full nearness gives 128 + 128 = 256, which does not fit eight bits and wraps to black.
    EXPECT_EQ(DungeonCarouselSnap::neighbourGrey(1), 0) << "256 reads 0";
    EXPECT_FLOAT_EQ(DungeonCarouselSnap::neighbourScale(0.5f), 1.1f);
    EXPECT_EQ(DungeonCarouselSnap::pictureOpacity(0), 255);
    EXPECT_EQ(DungeonCarouselSnap::pictureOpacity(0.5f), 0);
    // The values are the row, the current index and the distance between them. Row 1.3 lies beyond
    // index 1, so only the row after it gains nearness; 0.8 further down is the mirrored case.
    const DungeonCarouselSnap::Position between{1.3f, 1, 0.3f};
    EXPECT_FLOAT_EQ(DungeonCarouselSnap::nearnessBefore(between), 0);
    EXPECT_NEAR(DungeonCarouselSnap::nearnessAfter(between), 0.3f, 1e-6);
    const DungeonCarouselSnap::Position before{0.8f, 1, 0.2f};
    EXPECT_NEAR(DungeonCarouselSnap::nearnessBefore(before), 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(DungeonCarouselSnap::nearnessAfter(before), 0);
}

}  // namespace
