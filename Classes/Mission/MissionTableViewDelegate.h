#pragma once

#include "engine/ui/TableViewDelegate.h"

class MissionTableView;

// The mission table's delegate, told when the rows have been pulled past their end.
class MissionTableViewDelegate : public engine::TableViewDelegate {
public:
    virtual void tableViewDidScrollToEnd(MissionTableView* table) = 0;
};
