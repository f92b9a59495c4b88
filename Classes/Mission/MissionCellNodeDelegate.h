#pragma once

// Told which row's button of the mission list was touched.
class MissionCellNodeDelegate {
public:
    virtual ~MissionCellNodeDelegate() = default;
    virtual void onButtonTouched(unsigned index) = 0;
};
