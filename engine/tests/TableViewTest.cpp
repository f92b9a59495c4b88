/*
 * Checks which rows a scrolling table asks for, where it puts them, and how it recycles their
 * cells. One object serves as both data source and delegate and records the calls, so each test
 * scrolls, reloads or touches the table and then compares those records. The table is 300 points
 * high and ten 100-point rows make 1000 points of content, so a vertical content offset of -y
 * shows the content from y to y + 300. Changes to the row count or row heights reach the table
 * through reloadData. Tests clear the records midway to look at a single step.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;
using Order = engine::TableView::VerticalFillOrder;
namespace testing = engine::testing;

// Ten rows of 100 points (row 4 is 50 points when `unevenRows`), reusing recycled cells, and
// a journal of every call.
struct Rows : engine::TableViewDataSource, engine::TableViewDelegate {
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, ssize_t idx) override {
        return unevenRows && idx == 4 ? Size(100, 50) : Size(100, 100);
    }
    // Records the request first, then prefers a waiting cell and creates one only when the queue
    // is empty. The created count is therefore the number of cells that exist, not the number of
    // requests.
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }
    // The cell must still be in the container and still know its row at this point; its index and
    // parent are cleared only afterwards.
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override {
        recycled.push_back(cell->getIdx());
        EXPECT_NE(cell->getParent(), nullptr);
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { note("unhighlight", cell); }
    void note(const std::string& what, TableViewCell* cell) {
        touches.push_back(what + " " + std::to_string(cell->getIdx()));
    }

    ssize_t count = 10;
    bool unevenRows = false;
    int created = 0;
    std::vector<ssize_t> asked;
    std::vector<ssize_t> recycled;
    std::vector<std::string> touches;
};

// A 300-point-square table at (100, 100).
class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The table works through a pointer to rows, so tests can change the count or heights in
        // place and then reload.
        table = TableView::create(&rows, Size(300, 300));
        table->setPosition(100, 100);
        table->setDelegate(&rows);
        scene->addChild(table);
        testing::step();
    }

    // Returns the rows that have a cell, in ascending order. On the way it checks what must hold
    // for each of them: the cell sits in the container, knows its own row, and is placed exactly
    // where offsetFromIndex says.
    std::vector<ssize_t> rowsInUse() const {
        std::vector<ssize_t> inUse;
        for (ssize_t i = 0; i < rows.count; ++i) {
            TableViewCell* cell = table->cellAtIndex(i);
            if (cell == nullptr) continue;
            inUse.push_back(i);
            EXPECT_EQ(cell->getParent(), table->getContainer()) << i;
            EXPECT_EQ(cell->getIdx(), i);
            EXPECT_EQ(cell->getPosition(), table->offsetFromIndex(i)) << i;
        }
        return inUse;
    }

    testing::Harness harness;
    Scene* scene = nullptr;
    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, RowGeometryFollowsTheFillOrderAndDirection) {
    // Nine rows of 100 and one of 50 make 950. Filled from the bottom, row 5 starts at 4 * 100 +
    // 50 = 450, and y = 449 is the last point of row 4, which covers 400 to 450.
    rows.unevenRows = true;
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(300, 950));
    EXPECT_EQ(table->offsetFromIndex(0), Vec2(0, 0));
    EXPECT_EQ(table->offsetFromIndex(5), Vec2(0, 450));
    EXPECT_EQ(table->indexFromOffset(Vec2(10, 449)), 4);

    // Top-down turns the positions over: row 0 starts at 950 - 100 = 850, and row 4 at 950 - 450 =
    // 500. A point past the content, such as 960, belongs to no row and gives -1.
    table->setVerticalFillOrder(Order::TOP_DOWN);
    EXPECT_EQ(table->offsetFromIndex(0), Vec2(0, 850));
    EXPECT_EQ(table->offsetFromIndex(4), Vec2(0, 500));
    EXPECT_EQ(table->offsetFromIndex(9), Vec2(0, 0));
    EXPECT_EQ(table->indexFromOffset(Vec2(10, 949)), 0);
    EXPECT_EQ(table->indexFromOffset(Vec2(10, 960)), -1);

    // Widths now add up instead of heights. Row 4 is as wide as the others, so the total is 1000,
    // and the height is that of the view.
    table->setDirection(TableView::Direction::HORIZONTAL);
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(1000, 300));
    EXPECT_EQ(table->offsetFromIndex(3), Vec2(300, 0));
}

TEST_F(TableViewTest, RowsInUseAreThoseOverlappingTheView) {
    struct Case {
        Order order;
        float offsetY;
        std::vector<ssize_t> inUse;
    };
    // At -150 the view shows 150 to 450, which cuts rows 1 and 4 and so needs four cells. At -100
    // it shows exactly 100 to 400, and rows 0 and 4, which only touch its edges, are left out.
    // Top-down, row 0 covers 900 to 1000, so -150 gives rows 5 to 8. An offset of 50 scrolls past
    // the bottom, and -5000 leaves nothing in view.
    const std::vector<Case> cases = {
        {Order::BOTTOM_UP, -700, {7, 8, 9}},   {Order::BOTTOM_UP, 0, {0, 1, 2}},
        {Order::BOTTOM_UP, -150, {1, 2, 3, 4}}, {Order::BOTTOM_UP, -100, {1, 2, 3}},
        {Order::BOTTOM_UP, 50, {0, 1, 2}},      {Order::TOP_DOWN, -700, {0, 1, 2}},
        {Order::TOP_DOWN, 0, {7, 8, 9}},        {Order::TOP_DOWN, -150, {5, 6, 7, 8}},
        {Order::TOP_DOWN, -600, {1, 2, 3}},  {Order::BOTTOM_UP, -5000, {}},
    };
    for (const Case& c : cases) {
        table->setVerticalFillOrder(c.order);
        table->reloadData();
        // Comes after the reload, so the offset under test is the one in force when the rows are
        // read.
        table->setContentOffset(Vec2(0, c.offsetY));
        EXPECT_EQ(rowsInUse(), c.inUse) << (c.order == Order::TOP_DOWN ? "top-down " : "bottom-up ") << c.offsetY;
    }

    table->setDirection(TableView::Direction::HORIZONTAL);
    table->reloadData();
    // Shows x from 250 to 550, which cuts rows 2 and 5.
    table->setContentOffset(Vec2(-250, 0));
    EXPECT_EQ(rowsInUse(), (std::vector<ssize_t>{2, 3, 4, 5}));
}

TEST_F(TableViewTest, FirstReloadShowsTheStartLaterReloadsKeepTheOffset) {
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -700));  // the content's top at the view's top
    EXPECT_EQ(rowsInUse(), (std::vector<ssize_t>{7, 8, 9}));

    table->setContentOffset(Vec2(0, -300));
    rows.count = 3;  // now shorter than the view: the kept offset is out of bounds
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));

    rows.count = 10;
    table->setVerticalFillOrder(Order::TOP_DOWN);
    table->setDirection(TableView::Direction::HORIZONTAL);
    // A changed direction makes the reload start afresh instead of keeping the offset: at the left
    // edge when horizontal, and at the content's top again when vertical.
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    table->setContentOffset(Vec2(-400, 0));
    table->setDirection(TableView::Direction::VERTICAL);
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -700));
    EXPECT_EQ(rowsInUse(), (std::vector<ssize_t>{0, 1, 2}));
}

TEST_F(TableViewTest, CellsLeavingViewAreRecycledAndReused) {
    table->reloadData();
    ASSERT_EQ(rows.asked, (std::vector<ssize_t>{7, 8, 9}));
    TableViewCell* top = table->cellAtIndex(9);
    // Held by the test so that the pointer can still be compared after the table recycles the
    // cell.
    top->retain();
    rows.asked.clear();

    table->setContentOffset(Vec2(0, -650));  // [650, 950): row 9 still overlaps, row 6 comes in
    EXPECT_EQ(rows.asked, (std::vector<ssize_t>{6}));
    EXPECT_TRUE(rows.recycled.empty());
    table->setContentOffset(Vec2(0, -550));  // [550, 850): rows 5..8
    EXPECT_EQ(rows.recycled, (std::vector<ssize_t>{9}));  // the delegate saw it still in the container
    EXPECT_EQ(table->cellAtIndex(9), nullptr);
    // Row 5 came into view and got the recycled cell, taken out of the queue.
    EXPECT_EQ(table->cellAtIndex(5), top);
    EXPECT_EQ(top->getIdx(), 5);
    // Row 5 took the only waiting cell, so nothing is left to hand out.
    EXPECT_EQ(table->dequeueCell(), nullptr);
    top->release();

    // Steps of 25 are shorter than a row, so rows enter and leave one at a time. The fourth cell
    // was made when row 6 joined rows 7 to 9, and every later row reuses one of the four.
    for (float offset = -550; offset <= 0; offset += 25) table->setContentOffset(Vec2(0, offset));
    EXPECT_EQ(rowsInUse(), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(rows.created, 4);  // never more than four rows in view
    // Scrolling back from four rows in view to three left one cell waiting.
    TableViewCell* waiting = table->dequeueCell();
    ASSERT_NE(waiting, nullptr);
    // A waiting cell belongs to no row: it has left the container and its index has been reset.
    EXPECT_EQ(waiting->getParent(), nullptr);
    EXPECT_EQ(waiting->getIdx(), TableViewCell::kInvalidIndex);
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, ReloadRecyclesEveryCellAndAsksForTheRowsInViewBeforeReturning) {
    table->reloadData();
    table->setContentOffset(Vec2(0, -150));
    rows.recycled.clear();
    rows.asked.clear();
    // The same four rows are in view before and after, yet each is recycled and asked for again.
    // Four children in the container show that no old cell was left behind.
    table->reloadData();
    EXPECT_EQ(rows.recycled, (std::vector<ssize_t>{1, 2, 3, 4}));
    EXPECT_EQ(rows.asked, (std::vector<ssize_t>{1, 2, 3, 4}));
    EXPECT_EQ(rowsInUse(), (std::vector<ssize_t>{1, 2, 3, 4}));
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 4u);
}

TEST_F(TableViewTest, UpdateCellAtIndexAsksAgainOnlyForARowInView) {
    table->reloadData();
    rows.asked.clear();
    rows.recycled.clear();
    table->updateCellAtIndex(8);
    // Row 2 is out of view and row 42 does not exist; both calls do nothing.
    table->updateCellAtIndex(2);
    table->updateCellAtIndex(42);
    EXPECT_EQ(rows.recycled, (std::vector<ssize_t>{8}));
    EXPECT_EQ(rows.asked, (std::vector<ssize_t>{8}));
    EXPECT_EQ(rowsInUse(), (std::vector<ssize_t>{7, 8, 9}));
}

TEST_F(TableViewTest, ATapTouchesTheRowADragOnlyHighlightsIt) {
    table->reloadData();  // rows 7, 8, 9 from the bottom of the view
    testing::tap(Vec2(150, 250));  // 150 into the view: row 8
    EXPECT_EQ(rows.touches, (std::vector<std::string>{"highlight 8", "unhighlight 8", "touched 8"}));

    rows.touches.clear();
    // Starts 50 points into the view, at 700 + 50 = 750 in the content, which is row 7. Moving 30
    // points makes it a drag, so the highlight is taken back and no touch is reported.
    testing::drag(Vec2(150, 150), Vec2(150, 120), 0.1f, 3);
    EXPECT_EQ(rows.touches, (std::vector<std::string>{"highlight 7", "unhighlight 7"}));

    rows.touches.clear();
    testing::press(Vec2(150, 350));
    Director* director = Director::getInstance();
    // The cancellation is put into the event queue by hand, with the point converted to UI
    // coordinates, and takes effect in the step below. It must end the highlight without counting
    // as a tap.
    director->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::CANCELLED, 0,
                                               director->convertToUI(Vec2(150, 350)));
    testing::step();
    EXPECT_EQ(rows.touches, (std::vector<std::string>{"highlight 9", "unhighlight 9"}));
}

}  // namespace
