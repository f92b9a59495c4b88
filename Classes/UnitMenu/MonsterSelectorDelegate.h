#pragma once

namespace kiv {
class Kiv;
}

// The host of a unit grid: told of the choice, of changed picks and roles, and of every tap.
class MonsterSelectorDelegate {
public:
    // The unit chosen through the mini info popup's OK; the remove cell reports null and -1.
    virtual void onSelected(kiv::Kiv* unit, int boxIndex) = 0;
    // The picks of the multiple mode changed.
    virtual void onChangeSelected() {}
    // In the role mode a role was given to the unit (selected) or taken back from it.
    virtual void onChangeSelected(kiv::Kiv* unit, int role, bool selected) {
        (void)unit;
        (void)role;
        (void)selected;
    }
    // Every tap, first: null and -1 for the remove cell, null for an empty place.
    virtual void onCellTouched(kiv::Kiv* unit, int boxIndex) {
        (void)unit;
        (void)boxIndex;
    }
    // Handed to the mini info popup.
    virtual int getPopupButtonType() const { return 0; }

protected:
    ~MonsterSelectorDelegate() = default;
};
