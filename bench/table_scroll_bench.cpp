// Scrolling a 10,000-row list frame by frame: a table view that keeps only the rows in view,
// against a scroll view holding every row as a child of its container.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/RatioReport.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr int kRows = 10000;
constexpr float kRowHeight = 80;
// The rows are 800,000 high together and the view 1,136, which leaves 798,864 to travel: 66,572
// frames for one pass from top to bottom.
constexpr float kScrollPerFrame = 12;
const Size kViewSize(640, 1136);

// Hands back a cell the table has finished with when there is one, and creates one only when
// dequeueCell gives null. The row index is ignored because the cells are blank on both sides, so
// the comparison is of handling cells, not of filling them.
struct ReusingRows : engine::TableViewDataSource {
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return kRows; }
    Size cellSizeForTable(engine::TableView*) override { return Size(kViewSize.width, kRowHeight); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t) override {
        engine::TableViewCell* cell = table->dequeueCell();
        return cell != nullptr ? cell : engine::TableViewCell::create();
    }
};

// Needs a live Harness, which both benchmarks construct first. The frame stepped here runs before
// the views are built and outside the timed loop.
engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::testing::step();
    return scene;
}

// One frame: the offset moves on (wrapping back to the top at the end), then the frame runs.
void scrollOneFrame(engine::ScrollView* view) {
    Vec2 offset = view->getContentOffset() + Vec2(0, kScrollPerFrame);
    // An offset of exactly 0 is still shown as the end of the list; only a step beyond it, such as
    // -6 + 12 = 6, jumps back to the minimum.
    if (offset.y > 0) offset.y = view->minContainerOffset().y;
    view->setContentOffset(offset);
    engine::testing::step();
}

void tableViewFrames(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::Scene* scene = runScene();
    ReusingRows rows;
    engine::TableView* table = engine::TableView::create(&rows, kViewSize);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    scene->addChild(table);
    // Runs after the fill order is set and before the timed loop, so the first load of rows is not
    // counted.
    table->reloadData();
    for (auto _ : state) scrollOneFrame(table);
    benchmark::DoNotOptimize(table->getContainer()->getChildrenCount());
}
BENCHMARK(tableViewFrames)->Unit(benchmark::kMicrosecond);

void scrollViewWithAllCellsFrames(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::Scene* scene = runScene();
    engine::ScrollView* view = engine::ScrollView::create(kViewSize);
    view->setDirection(engine::ScrollView::Direction::VERTICAL);
    view->setContentSize(Size(kViewSize.width, kRows * kRowHeight));
    for (int i = 0; i < kRows; ++i) {
        engine::TableViewCell* cell = engine::TableViewCell::create();
        // y grows upwards, so row 0 gets the highest position, 9,999 * 80 = 799,920, and the last
        // row gets 0. This matches the table's TOP_DOWN order.
        cell->setPosition(0, static_cast<float>(kRows - 1 - i) * kRowHeight);
        view->getContainer()->addChild(cell);
    }
    scene->addChild(view);
    view->setContentOffset(Vec2(0, view->minContainerOffset().y));
    for (auto _ : state) scrollOneFrame(view);
    benchmark::DoNotOptimize(view->getContainer()->getChildrenCount());
}
BENCHMARK(scrollViewWithAllCellsFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    constexpr int kTurns = 7;  // each side's runs, taking turns with the other's (see RatioReport.h)
    // The two benchmark names must stay equal to the function names given to BENCHMARK above,
    // since those are the names the runs are registered under.
    return bench::runAndPrintRatio(argc, argv, "table_vs_all_cells_frame", "tableViewFrames",
                                   "scrollViewWithAllCellsFrames", kTurns);
}
