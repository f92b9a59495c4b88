#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
}

class QVPickerDelegate;

// A list shown by the Android side's native list picker; the chosen index comes back later.
// Destroying the picker while its list is open drops the late answer. Main thread only.
class QVPicker : public engine::Ref {
public:
    QVPicker() = default;
    ~QVPicker() override;

    virtual QVPickerDelegate* getDelegate();
    // Not owned; a screen that drops the picker clears it first.
    virtual void setDelegate(QVPickerDelegate* delegate);

    bool initWithRect(const engine::Rect& rect);
    void hidePicker();
    void removePicker();

    // items holds engine strings. An index of 0 or more becomes the selection; a negative one
    // keeps the previous selection. The list opens with the selection marked.
    void showPicker(engine::Array* items, int index);
    // Stores the choice and tells the delegate.
    void onPickerSelected(int index);

    int getSelectedIndex() const { return selectedIndex_; }

private:
    static void onListChoice(void* target, int index);

    QVPickerDelegate* delegate_ = nullptr;
    int selectedIndex_ = 0;
};
