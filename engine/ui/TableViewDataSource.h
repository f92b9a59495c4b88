#pragma once

#include <sys/types.h>

#include "engine/base/Size.h"

namespace engine {

class TableView;
class TableViewCell;

// Supplies a table view's rows. The table view does not retain it.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
    // The cell for a row that has come into view: a new one, or one from dequeueCell().
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::ZERO;
    }
};

}  // namespace engine
