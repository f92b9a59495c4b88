#pragma once

// Told which entry of a QVPicker's native list was chosen.
class QVPickerDelegate {
public:
    virtual ~QVPickerDelegate() = default;
    virtual void onPickerSelected(int index) = 0;
};
