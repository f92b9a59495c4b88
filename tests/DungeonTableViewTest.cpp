/*
 * Loads a table view from a layout and checks its scroll indicator and how taps are shared between
 * its rows and what lies under it. The fixture is itself the data source and the delegate: it
 * supplies two plain rows and records the index of the touched one, while a separate listener
 * counts the touches that get past the table. A tap is judged by both records, since one that
 * reaches a row must not reach the listener.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/KivScene.h"
#include "Classes/ScrollSlider.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "tests/PackagedResources.h"
#include "tests/ScreenFixture.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;

constexpr float kRowHeight = 100;

// Two rows of 100 points in a 400-point view read from a layout, so that the rows fill only the
// view's top half and the lower half shows what lies beneath the table.
class DungeonTableViewTest : public kivtest::ScreenFixture,
                             public engine::TableViewDataSource,
                             public engine::TableViewDelegate {
protected:
    void SetUp() override {
        // Written before the layout is read, so that the images are there when the table and its
        // slider are created.
        for (const char* image : {"slider_back.png", "slider_back_top.png", "slider_back_bottom.png", "slider.png",
                                  "slider_top.png", "slider_bottom.png"}) {
            kivtest::writeFile(harness.resourcePath(), image, kivtest::pngHeader(6, 10));
        }
        kivtest::writeFile(harness.resourcePath(), "ccb/Test/DungeonTableViewTest.layout", R"({ "format": 1,
          "root": { "class": "Layer", "properties": { "size": [640, 960] }, "children": [
            { "class": "DungeonTableView", "properties": { "position": [100, 100], "size": [400, 400] } } ] } })");
        engine::Node* root = kiv::createNodeFromCCB("Test/DungeonTableViewTest");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        ASSERT_EQ(testing::findAll<DungeonTableView>(root).size(), 1u);
        table = testing::findAll<DungeonTableView>(root).front();
        table->setDirection(engine::ScrollView::Direction::VERTICAL);
        table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
        table->setDataSource(this);
        table->setDelegate(this);
        // Comes after the direction, fill order and data source are set, since the rows are laid
        // out from them.
        table->reloadData();
        behind = engine::EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBehind;
            return true;
        };
        // Priority 1 puts this listener behind the table, so it counts a touch only if the table
        // lets it through.
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
        testing::step();
    }
    void TearDown() override {
        // The listener captures this fixture and belongs to no node, so it has to go before the
        // fixture does. It is still null if an assertion stopped SetUp early, since TearDown runs
        // even then.
        if (behind != nullptr) director()->getEventDispatcher()->removeEventListener(behind);
    }

    ssize_t numberOfCellsInTableView(engine::TableView*) override { return 2; }
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(400, kRowHeight); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* view, ssize_t) override {
        engine::TableViewCell* cell = view->dequeueCell();
        if (cell == nullptr) cell = engine::TableViewCell::create();
        cell->setContentSize(engine::Size(400, kRowHeight));
        return cell;
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override { touchedRow = cell->getIdx(); }

    DungeonTableView* table = nullptr;
    engine::EventListenerTouchOneByOne* behind = nullptr;
    int touchesBehind = 0;
    // -1 stands for no touched row, because 0 is the top row.
    ssize_t touchedRow = -1;
};

TEST_F(DungeonTableViewTest, ALayoutsTableCarriesItsScrollIndicatorBesideTheView) {
    ScrollSlider* slider = table->getScrollSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getParent(), table);
    // The slider is a child of the table, so its position is relative to the table and 400 is the
    // view's width.
    EXPECT_FLOAT_EQ(slider->getPositionX(), 400 + DungeonTableView::kSliderGap);
    EXPECT_FLOAT_EQ(slider->getPositionY(), 0);
}

TEST_F(DungeonTableViewTest, ARowTakesItsTapAndATapBelowTheRowsReachesWhatLiesBeneath) {
    // The rows fill the view's top half: world y 300 to 500.
    testing::tap(engine::Vec2(300, 450));
    testing::step();
    // y 450 falls in row 0, which spans 400 to 500 as rows fill from the top; row 1 spans 300 to
    // 400.
    EXPECT_EQ(touchedRow, 0);
    EXPECT_EQ(touchesBehind, 0);
    touchedRow = -1;
    // y 200 is inside the view, which spans 100 to 500, but below the last row, which ends at 300.
    testing::tap(engine::Vec2(300, 200));
    testing::step();
    EXPECT_EQ(touchedRow, -1);
    EXPECT_EQ(touchesBehind, 1);
}

}  // namespace
