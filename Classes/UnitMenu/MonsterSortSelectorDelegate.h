#pragma once

#include "Classes/UnitMenu/MonsterSortableCell.h"

// A screen that hosts the sort popup: it applies the chosen order and names the setting the
// order is saved under.
class MonsterSortSelectorDelegate {
public:
    virtual void onSortSelected(MonsterSortableCell::Order order) = 0;
    // A kiv::SaveDataManager::SortSaveType.
    virtual int getSortSaveType() = 0;

protected:
    ~MonsterSortSelectorDelegate() = default;
};
