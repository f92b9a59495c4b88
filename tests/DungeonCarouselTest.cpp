/*
 * Runs the carousel on a real table view in a running scene. The fixture is the table's own data
 * source and puts a plate into each row at the tag the carousel looks for. A test sets the table's
 * offset, asks the carousel for the rest at that offset, and passes the rest on to snapping or
 * shading. Snapping also needs the offset kept from the frame before, because the speed of the
 * table comes from the difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "Classes/Dungeon/DungeonCarousel.h"
#include "Classes/Dungeon/DungeonWorldSelectLayer.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;

// Taken from the screen itself, but the offsets written out in the tests, such as -85 for half a
// row, hold only for a height of 170.
constexpr float kRow = DungeonWorldSelectLayer::kRowHeight;
constexpr float kFrame = 1 / 60.0f;

// A carousel with the world list's sizes on a running table of three worlds (eight rows in a
// view of six), each row holding a plate at the carousel's tag.
class DungeonCarouselTest : public kivtest::ScreenFixture, public engine::TableViewDataSource {
protected:
    void SetUp() override {
        table = engine::TableView::create(this, engine::Size(524, 6 * kRow));
        ASSERT_NE(table, nullptr);
        table->setDirection(engine::ScrollView::Direction::VERTICAL);
        scene->addChild(table);
        // The table asks this object for rows here; the step afterwards gives it a frame before a
        // test looks at its cells.
        table->reloadData();
        testing::step();
    }

    ssize_t numberOfCellsInTableView(engine::TableView*) override { return DungeonCarousel::rowCount(listed); }
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(524, kRow); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* view, ssize_t idx) override {
        engine::TableViewCell* cell = view->dequeueCell();
        if (cell == nullptr) {
            cell = engine::TableViewCell::create();
            cell->setContentSize(engine::Size(524, kRow));
            cell->addChild(engine::Sprite::create(), 0, DungeonCarousel::kPlateTag);
        }
        // Runs for reused cells as well as new ones: a cell that showed a blank row may come back
        // for a listed one, so its visibility and the grey of its plate have to be set again.
        DungeonCarousel::prepareRow(cell, DungeonCarousel::listIndexOfRow(idx, listed) >= 0);
        return cell;
    }

    // The rest at an offset, as the screen reads it in a frame.
    DungeonCarousel::Rest restAt(float offsetY) {
        // The offset has to be set first, because the rest is read from the table and not from an
        // argument.
        table->setContentOffset(engine::Vec2(0, offsetY));
        DungeonCarousel::Rest rest;
        EXPECT_TRUE(carousel.restOf(table, listed, rest)) << offsetY;
        return rest;
    }
    // One frame of snapping after the table moved from `from` to `to`; the offset it leaves, or
    // nothing while it waits.
    std::optional<float> snapAfter(float from, float to, float dt = kFrame) {
        table->setContentOffset(engine::Vec2(0, from));
        // The order matters: the starting offset is kept before the table moves, so that snap sees
        // the distance from the start to the new offset as the movement of one frame.
        carousel.keepOffset(table);
        const DungeonCarousel::Rest rest = restAt(to);
        if (!carousel.snap(table, rest, dt)) return std::nullopt;
        return table->getContentOffset().y;
    }
    // Takes an index in the list and skips the blank rows in front of it. The result is null for a
    // row the table has no cell for at the moment.
    engine::Node* plateOfRow(int listIndex) const {
        engine::TableViewCell* cell = table->cellAtIndex(listIndex + DungeonCarousel::kBlankRowsBefore);
        return cell != nullptr ? cell->getChildByTag(DungeonCarousel::kPlateTag) : nullptr;
    }

    // After changing this a test has to reload the table, since the number of rows follows from
    // it.
    int listed = 3;
    DungeonCarousel carousel{DungeonWorldSelectLayer::kCarouselSettings};
    engine::TableView* table = nullptr;
};

TEST_F(DungeonCarouselTest, TheCurrentRowIsTheNearestHalfWayGoesToTheLaterAndBothEndsAreHeld) {
    struct Case {
        float offsetY;
        int current;
        float row;
    };
    // At -85 the row is exactly 0.5 and goes to index 1; one point less, 84 / 170, stays at 0. The
    // offset -2000 would be row 11.8 and is held at 2.49.
    const std::vector<Case> cases = {
        {0, 0, 0},     {-85, 1, 0.5f},   {-84, 0, 84 / kRow}, {-340, 2, 2},
        {170, 0, 0},   {-2000, 2, 2.49f},
    };
    for (const Case& c : cases) {
        const DungeonCarousel::Rest rest = restAt(c.offsetY);
        EXPECT_EQ(rest.current, c.current) << c.offsetY;
        EXPECT_NEAR(rest.row, c.row, 1e-4) << c.offsetY;
        EXPECT_NEAR(rest.distance, std::fabs(static_cast<float>(c.current) - c.row), 1e-4) << c.offsetY;
    }
}

TEST_F(DungeonCarouselTest, OneRowHoldsTheRestAndAnEmptyListHasNone) {
    listed = 1;
    table->reloadData();
    // With one row the upper limit is 1 - 0.51 = 0.49, so the current index stays 0 however far
    // the table is pulled.
    const DungeonCarousel::Rest rest = restAt(-500);
    EXPECT_EQ(rest.current, 0);
    EXPECT_NEAR(rest.row, 0.49f, 1e-4);

    listed = 0;
    table->reloadData();
    DungeonCarousel::Rest none;
    // False tells the caller that there is no rest to snap or shade with.
    EXPECT_FALSE(carousel.restOf(table, 0, none));
}

TEST_F(DungeonCarouselTest, ALoneListIsNotHeldInsideWithoutTheSetting) {
    // The first value is the row height of 190 and the last one switches the holding off. An
    // offset of 120 then gives the negative row -120 / 190, and only the current index is kept
    // within the list.
    DungeonCarousel free{{190, 100, 0.01f, 3, false}};
    table->setContentOffset(engine::Vec2(0, 120));
    DungeonCarousel::Rest rest;
    ASSERT_TRUE(free.restOf(table, listed, rest));
    EXPECT_EQ(rest.current, 0);
    EXPECT_NEAR(rest.row, -120 / 190.0f, 1e-4);
    table->setContentOffset(engine::Vec2(0, -2000));
    ASSERT_TRUE(free.restOf(table, listed, rest));
    EXPECT_EQ(rest.current, 2) << "the current index stays inside the list";
}

TEST_F(DungeonCarouselTest, SnappingStepsTowardTheRowUnlessGlidingAndLandsOnItNeverPast) {
    // No movement means speed 0, so the least step of 5 points applies.
    EXPECT_EQ(snapAfter(-100, -100), std::optional<float>(-105)) << "the least step";
    EXPECT_EQ(snapAfter(-80, -100), std::nullopt) << "1200 points per second glide";
    // The table moved 8 points in a sixtieth of a second, 480 per second and just below the glide
    // limit of 500. The step is 0.9 * 8 = 7.2 points towards row 1 at -170, although the table was
    // moving the other way.
    EXPECT_NEAR(snapAfter(-108, -100).value_or(0), -107.2f, 1e-4) << "480: 0.9 of it";
    EXPECT_EQ(snapAfter(-166, -166), std::optional<float>(-170)) << "within tolerance";
    EXPECT_EQ(snapAfter(-160, -160), std::optional<float>(-165));
    // 25 points in 0.1 seconds are only 250 per second, so snapping runs. Its step of 0.9 * 25 =
    // 22.5 is more than the 10 points left to row 0 and is cut there.
    EXPECT_EQ(snapAfter(-35, -10, 0.1f), std::optional<float>(0)) << "a long frame's 22.5 points would pass the row";
    EXPECT_EQ(snapAfter(120, 120), std::optional<float>(0)) << "above the list: on row 0 at once";
    // With a frame time of 0 the speed cannot be computed as a finite number, so any movement
    // counts as gliding and snapping waits.
    EXPECT_EQ(snapAfter(-100, -101, 0), std::nullopt) << "a move in no time counts as fast";
}

TEST_F(DungeonCarouselTest, NothingSnapsWhileTheTableIsDragged) {
    table->setContentOffset(engine::Vec2(0, -100));
    carousel.keepOffset(table);
    testing::press(engine::Vec2(200, 500));
    testing::moveTo(engine::Vec2(200, 520));
    testing::moveTo(engine::Vec2(200, 520));
    // Makes sure the press and moves really started a drag; without one the checks below would say
    // nothing about dragging.
    ASSERT_TRUE(table->isDragging());
    DungeonCarousel::Rest rest;
    ASSERT_TRUE(carousel.restOf(table, listed, rest));
    // Read after the drag began, since the drag itself may have moved the table. A refused snap
    // must leave exactly this offset.
    const float held = table->getContentOffset().y;
    EXPECT_FALSE(carousel.snap(table, rest, kFrame));
    EXPECT_EQ(table->getContentOffset().y, held);
    testing::release();
}

TEST_F(DungeonCarouselTest, PlatesArePaintedByNearnessWithLevelsCutToEightBits) {
    // Three tenths of the way from the second world to the third.
    carousel.shadeRows(table, restAt(-1.3f * kRow));
    // Row 1 is current at distance 0.3, so its scale is 1.2 - 0.2 * 0.3 = 1.14.
    EXPECT_NEAR(plateOfRow(1)->getScale(), 1.14f, 1e-4);
    EXPECT_EQ(plateOfRow(1)->getColor(), engine::Color3B(216, 216, 216));
    EXPECT_FLOAT_EQ(plateOfRow(0)->getScale(), 1.0f) << "moving away from the row before";
    EXPECT_EQ(plateOfRow(0)->getColor(), engine::Color3B(128, 128, 128));
    // Row 2 has nearness 0.3: scale 1 + 0.2 * 0.3 = 1.06 and grey 128 + 0.3 * 128 = 166.4, cut to
    // 166.
    EXPECT_NEAR(plateOfRow(2)->getScale(), 1.06f, 1e-4);
    EXPECT_EQ(plateOfRow(2)->getColor(), engine::Color3B(166, 166, 166));

    // Half-way between the first and the second: the second is current, the first as near.
    carousel.shadeRows(table, restAt(-0.5f * kRow));
    EXPECT_FLOAT_EQ(plateOfRow(1)->getScale(), 1.1f);
    // At equal distance the scales match but the greys differ by one, 191 and 192, because the
    // current plate and its neighbour use different formulas.
    EXPECT_EQ(plateOfRow(1)->getColor(), engine::Color3B(191, 191, 191));
    EXPECT_FLOAT_EQ(plateOfRow(0)->getScale(), 1.1f);
    EXPECT_EQ(plateOfRow(0)->getColor(), engine::Color3B(192, 192, 192));

    EXPECT_EQ(DungeonCarousel::eightBits(1.0 * 128 + 128), 0) << "256 reads 0";
    EXPECT_EQ(DungeonCarousel::pictureOpacity(0), 255);
    EXPECT_EQ(DungeonCarousel::pictureOpacity(0.5f), 0);
}

TEST_F(DungeonCarouselTest, RowsOutsideTheListAreHiddenAndEveryPlateStartsGrey) {
    // Runs on the table as SetUp left it, before any shading, so the grey seen here is the one
    // prepareRow gave.
    for (ssize_t row = 0; row < DungeonCarousel::rowCount(listed); ++row) {
        engine::TableViewCell* cell = table->cellAtIndex(row);
        if (cell == nullptr) continue;  // beyond the view
        EXPECT_EQ(cell->isVisible(), DungeonCarousel::listIndexOfRow(row, listed) >= 0) << row;
        EXPECT_EQ(cell->getChildByTag(DungeonCarousel::kPlateTag)->getColor(), engine::Color3B(128, 128, 128)) << row;
    }
    // Two blank rows come first, so list index 0 is table row 2 and the last of three is row 4;
    // rows on either side give -1.
    EXPECT_EQ(DungeonCarousel::listIndexOfRow(1, listed), -1);
    EXPECT_EQ(DungeonCarousel::listIndexOfRow(2, listed), 0);
    EXPECT_EQ(DungeonCarousel::listIndexOfRow(4, listed), 2);
    EXPECT_EQ(DungeonCarousel::listIndexOfRow(5, listed), -1);
}

}  // namespace
