#pragma once

class ScoutConfirmCell;

// Told when the player card of a scout popup is held down on its face.
class ScoutConfirmCellDelegate {
public:
    virtual void onScoutConfirmCellLongPressed(ScoutConfirmCell* cell) = 0;

protected:
    ~ScoutConfirmCellDelegate() = default;
};
