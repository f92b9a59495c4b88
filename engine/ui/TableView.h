#pragma once

#include <deque>
#include <map>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A scroll view of rows asked from a data source only while they are in view. Rows lie in the
// container's space, y up: vertically BOTTOM_UP puts row 0 lowest, TOP_DOWN puts it at the top;
// horizontally row 0 is at x = 0. A row is in use while its [start, end) along the scroll axis
// overlaps [-offset, -offset + view size). Rows that leave view are recycled: the delegate is
// told, the cell leaves the container and waits in a queue for dequeueCell().
//
// The direction is vertical unless it is HORIZONTAL. The first reload (and the first after a
// direction change) shows the start of the content at the start of the view; later reloads
// keep the offset.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);

    TableView();
    ~TableView() override;
    bool init(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);

    // Neither is retained.
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    // Reloads when the order changes while rows are shown.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setDirection(Direction direction) override;

    // Recycles every cell, re-reads the row count and sizes, and asks for the rows in view.
    void reloadData();
    // A recycled cell (autoreleased), or null.
    TableViewCell* dequeueCell();
    // The cell showing the row, or null when the row is not in use.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Asks the data source again for a row in view.
    void updateCellAtIndex(ssize_t idx);

    // The row's lower-left corner in the container.
    Vec2 offsetFromIndex(ssize_t idx) const;
    // The row at a point of the container, or -1.
    ssize_t indexFromOffset(const Vec2& containerPoint) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void contentOffsetChanged() override;

private:
    bool isVertical() const { return getDirection() != Direction::HORIZONTAL; }
    ssize_t rowCount() const { return static_cast<ssize_t>(rowStarts_.empty() ? 0 : rowStarts_.size() - 1); }
    float totalLength() const { return rowStarts_.empty() ? 0 : rowStarts_.back(); }
    // From a coordinate along the scroll axis to one measured from row 0's start.
    float fromRowZero(float axisCoordinate) const;
    void readRowSizes();
    void updateContentSize();
    Vec2 startOffset() const;
    // The rows in view, first and last; first > last when there are none.
    std::pair<ssize_t, ssize_t> rowsInView() const;
    void updateCellsInUse();
    void recycle(TableViewCell* cell);
    void recycleAll();
    void addCellForRow(ssize_t idx);
    void setTouchedCell(TableViewCell* cell);
    void unhighlightTouchedCell();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    bool placeAtStartOnReload_ = true;
    // rowStarts_[i] is where row i starts, measured from row 0's start; the last entry is the
    // total length.
    std::vector<float> rowStarts_;
    std::map<ssize_t, TableViewCell*> cellsInUse_;  // retained
    std::deque<TableViewCell*> freeCells_;          // retained
    TableViewCell* touchedCell_ = nullptr;          // retained
};

}  // namespace engine
