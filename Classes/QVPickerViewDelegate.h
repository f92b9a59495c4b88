#pragma once

class QVPickerView;

// Told which time was chosen in a QVPickerView's native time picker.
class QVPickerViewDelegate {
public:
    virtual ~QVPickerViewDelegate() = default;
    virtual void onPickerSelected(QVPickerView* view, int hour, int minute) = 0;
};
