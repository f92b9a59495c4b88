/*
 * Shows a long list while keeping cells only for the rows in view. reloadData recycles all cells,
 * reads the row sizes and fills the view; later, every offset change runs updateCellsInUse, which
 * recycles rows that left and fetches those that came in. A cell moves from cellsInUse_ to
 * freeCells_ together with its retain, and dequeueCell hands it out again. Touches build on the
 * scroll view's tracking: the cell under the finger is highlighted, then either dropped by a drag
 * or reported as touched.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/core/Touch.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    return engine::create<TableView>(dataSource, viewSize, container);
}

TableView::TableView() = default;

TableView::~TableView() {
    for (auto& [idx, cell] : cellsInUse_) cell->release();
    for (TableViewCell* cell : freeCells_) cell->release();
    if (touchedCell_ != nullptr) touchedCell_->release();
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    if (!ScrollView::init(viewSize, container)) return false;
    dataSource_ = dataSource;
    // Calls the base version because the override could set placeAtStartOnReload_.
    ScrollView::setDirection(Direction::VERTICAL);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // Cells already placed have positions of the old order; without any, the next reload applies
    // the new one.
    if (!cellsInUse_.empty()) reloadData();
}

void TableView::setDirection(Direction direction) {
    // Only noted here: the move to the start happens in the next reloadData, when the sizes along
    // the new axis are known.
    if (direction != getDirection()) placeAtStartOnReload_ = true;
    ScrollView::setDirection(direction);
}

// --- Geometry --------------------------------------------------------------------------------

float TableView::fromRowZero(float axisCoordinate) const {
    // Container y grows upwards while top-down rows count from the top, so the axis is mirrored:
    // with a total of 150, y = 140 lies 10 into the rows. Applying it twice gives the first value
    // back.
    const bool topDown = isVertical() && fillOrder_ == VerticalFillOrder::TOP_DOWN;
    return topDown ? totalLength() - axisCoordinate : axisCoordinate;
}

// Stores running sums, one more than there are rows: heights 50, 70 and 30 give 0, 50, 120 and
// 150. Row i spans entries i to i + 1.
void TableView::readRowSizes() {
    rowStarts_.clear();
    if (dataSource_ == nullptr) return;
    const ssize_t count = std::max<ssize_t>(0, dataSource_->numberOfCellsInTableView(this));
    rowStarts_.reserve(static_cast<std::size_t>(count) + 1);
    float start = 0;
    rowStarts_.push_back(start);
    for (ssize_t i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        start += isVertical() ? size.height : size.width;
        rowStarts_.push_back(start);
    }
}

void TableView::updateContentSize() {
    const Size& view = getViewSize();
    setContentSize(isVertical() ? Size(view.width, totalLength()) : Size(totalLength(), view.height));
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    if (idx < 0 || idx >= rowCount()) return Vec2::ZERO;
    const auto i = static_cast<std::size_t>(idx);
    if (!isVertical()) return {rowStarts_[i], 0};
    // The position is the row's lower edge, hence the entry after it: for heights 50, 70 and 30,
    // row 0 sits at y = 100 and row 2 at y = 0.
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN) return {0, totalLength() - rowStarts_[i + 1]};
    return {0, rowStarts_[i]};
}

ssize_t TableView::indexFromOffset(const Vec2& containerPoint) const {
    const float along = fromRowZero(isVertical() ? containerPoint.y : containerPoint.x);
    if (rowCount() == 0 || along < 0 || along >= totalLength()) return -1;
    // The first start beyond the point belongs to the next row. With starts 0, 50, 120 and 150, a
    // point at 50 finds 120 at index 2 and yields row 1, so a shared edge goes to the later row.
    const auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), along);
    return static_cast<ssize_t>(after - rowStarts_.begin()) - 1;
}

Vec2 TableView::startOffset() const {
    if (!isVertical()) return Vec2::ZERO;
    return {0, minContainerOffset().y};
}

std::pair<ssize_t, ssize_t> TableView::rowsInView() const {
    const ssize_t count = rowCount();
    // A last below first means no rows: loops from first to last do not run.
    if (count == 0) return {0, -1};
    const Vec2 offset = getContentOffset();
    // The container moves against the view: an offset of -40 with a view height of 100 shows
    // container y from 40 to 140.
    const float viewStart = isVertical() ? -offset.y : -offset.x;
    const float viewEnd = viewStart + (isVertical() ? getViewSize().height : getViewSize().width);
    // The view's [start, end) measured from row 0's start; top-down rows run the other way.
    const float from = std::min(fromRowZero(viewStart), fromRowZero(viewEnd));
    const float to = std::max(fromRowZero(viewStart), fromRowZero(viewEnd));
    // Row i is [rowStarts_[i], rowStarts_[i + 1]); it is in view when it ends after `from` and
    // starts before `to`.
    const auto ends = rowStarts_.begin() + 1;
    // Take starts 0, 50, 120 and 150, top-down, with y 40 to 140 in view, so from is 10 and to is
    // 110. The first end after 10 is row 0's, and the last start before 110 is row 1's, giving {0,
    // 1}. A view wholly past the last row gives first = count and so an empty range.
    const ssize_t first = std::upper_bound(ends, rowStarts_.end(), from) - ends;
    const ssize_t last = (std::lower_bound(rowStarts_.begin(), rowStarts_.end() - 1, to) - rowStarts_.begin()) - 1;
    return {first, std::min(last, count - 1)};
}

// --- Cells -----------------------------------------------------------------------------------

void TableView::reloadData() {
    // Old cells go to the free list before the data source is asked for new ones, so they can be
    // reused at once.
    recycleAll();
    readRowSizes();
    updateContentSize();
    if (placeAtStartOnReload_) {
        placeAtStartOnReload_ = false;
        moveContentTo(startOffset());
    }
    // Needed even when the content did not move, as all cells were recycled above.
    updateCellsInUse();
}

void TableView::contentOffsetChanged() {
    updateCellsInUse();
    ScrollView::contentOffsetChanged();
}

void TableView::updateCellsInUse() {
    const auto [first, last] = rowsInView();
    // Collected first because recycle erases from the map being walked.
    std::vector<TableViewCell*> leaving;
    for (const auto& [idx, cell] : cellsInUse_) {
        if (idx < first || idx > last) leaving.push_back(cell);
    }
    // Recycling comes before adding, so a row scrolling in can take the cell of one that just
    // left.
    for (TableViewCell* cell : leaving) recycle(cell);
    for (ssize_t idx = first; idx <= last; ++idx) {
        if (!cellsInUse_.contains(idx)) addCellForRow(idx);
    }
}

void TableView::recycle(TableViewCell* cell) {
    auto it = cellsInUse_.find(cell->getIdx());
    if (it == cellsInUse_.end() || it->second != cell) return;
    cellsInUse_.erase(it);
    // The delegate hears before the reset and the removal from the container, but cellAtIndex no
    // longer finds the cell.
    if (tableDelegate_ != nullptr) tableDelegate_->tableCellWillRecycle(this, cell);
    freeCells_.push_back(cell);  // keeps the retain of the in-use map
    cell->reset();
    if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(true);
}

void TableView::recycleAll() {
    std::vector<TableViewCell*> cells;
    for (const auto& [idx, cell] : cellsInUse_) cells.push_back(cell);
    for (TableViewCell* cell : cells) recycle(cell);
}

void TableView::addCellForRow(ssize_t idx) {
    if (dataSource_ == nullptr) return;
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (cell == nullptr) {
        log::warn("TableView: the data source gave no cell for row %zd", idx);
        // The row stays out of the map, so the next update asks for it again.
        return;
    }
    // The in-use map's own hold; a cell from dequeueCell has only a pending autorelease behind it.
    cell->retain();
    cell->setIdx(idx);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(true);
        getContainer()->addChild(cell);
    }
    cellsInUse_[idx] = cell;
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) return nullptr;
    TableViewCell* cell = freeCells_.front();
    freeCells_.pop_front();
    // Turns the free list's retain into a delayed release, leaving the caller time to hand the
    // cell back.
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    auto it = cellsInUse_.find(idx);
    return it != cellsInUse_.end() ? it->second : nullptr;
}

void TableView::updateCellAtIndex(ssize_t idx) {
    const auto [first, last] = rowsInView();
    // Rows out of view need nothing now, as their cells are fetched when they scroll in.
    if (idx < first || idx > last) return;
    if (TableViewCell* cell = cellAtIndex(idx)) recycle(cell);
    addCellForRow(idx);
}

// --- Touch -----------------------------------------------------------------------------------

void TableView::setTouchedCell(TableViewCell* cell) {
    // Retaining first keeps the cell alive when the same one is set again.
    if (cell != nullptr) cell->retain();
    if (touchedCell_ != nullptr) touchedCell_->release();
    touchedCell_ = cell;
}

void TableView::unhighlightTouchedCell() {
    if (touchedCell_ == nullptr) return;
    if (tableDelegate_ != nullptr) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
    setTouchedCell(nullptr);
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    setTouchedCell(nullptr);
    // A point outside the rows gives -1, which no cell is stored under, so the touch can still
    // scroll.
    const ssize_t idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
    if (TableViewCell* cell = cellAtIndex(idx)) {
        setTouchedCell(cell);
        if (tableDelegate_ != nullptr) tableDelegate_->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Dropping the cell here also means that the end of a drag reports no touched cell.
    if (isTrackingTouch(touch) && isTouchMoved()) unhighlightTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (!isTrackingTouch(touch)) return;
    retain();  // the delegate may remove the table
    if (touchedCell_ != nullptr && !isTouchMoved()) {
        TableViewCell* cell = touchedCell_;
        // unhighlightTouchedCell gives up the table's hold, so this one keeps the cell valid for
        // the touched call.
        cell->retain();
        unhighlightTouchedCell();
        if (tableDelegate_ != nullptr) tableDelegate_->tableCellTouched(this, cell);
        cell->release();
    }
    ScrollView::onTouchEnded(touch, event);
    release();
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (!isTrackingTouch(touch)) return;
    unhighlightTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
