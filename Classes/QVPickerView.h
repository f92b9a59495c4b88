#pragma once

#include "engine/base/Ref.h"

class QVPickerViewDelegate;

// A time of day chosen in the Android side's native time picker; the choice comes back later.
// Destroying the view while its picker is open drops the late answer. Main thread only.
class QVPickerView : public engine::Ref {
public:
    QVPickerView() = default;
    ~QVPickerView() override;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Not owned; a screen that drops the view clears it first.
    void setDelegate(QVPickerViewDelegate* delegate) { delegate_ = delegate; }

    void hidePickerView();
    void removePickerView();

    // Opens the native picker preset to hour and minute.
    void showPickerView(int hour, int minute);
    // Tells the delegate of the chosen time.
    void handleCallbackForSave(int hour, int minute);

private:
    static void onTimeChoice(void* target, int hour, int minute);

    int tag_ = 0;
    QVPickerViewDelegate* delegate_ = nullptr;
};
