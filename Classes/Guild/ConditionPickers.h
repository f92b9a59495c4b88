#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Array;
class ControlButton;
class Ref;
}  // namespace engine

class QVPicker;
class QVPickerDelegate;

// The condition pickers of a guild or player search: buttons bound to the text and value lists
// of TeamCondition, one native list picker that opens for the pushed button, the chosen text as
// the button's title and the value at the chosen index as what a request sends. The screen stays
// the picker's delegate and hands each choice on. Main thread only.
class ConditionPickers {
public:
    struct Lists {
        engine::Array* texts;
        engine::Array* values;
    };

    ConditionPickers(QVPickerDelegate* delegate, std::vector<Lists> lists);
    ~ConditionPickers();
    ConditionPickers(const ConditionPickers&) = delete;
    ConditionPickers& operator=(const ConditionPickers&) = delete;

    int count() const { return static_cast<int>(lists_.size()); }
    // The member the layout binds the picker's button to.
    engine::ControlButton*& button(int picker) { return buttons_[static_cast<std::size_t>(picker)]; }
    int selectedIndex(int picker) const { return selected_[static_cast<std::size_t>(picker)]; }
    // The value the picker's chosen text stands for.
    int selectedValue(int picker) const;
    // Selects the index (checked against the list) and shows its text as the button's title.
    void select(int picker, int index);
    // Selects the entry whose value is that; the first when no entry has it.
    void selectValue(int picker, int value);
    // Opens the native list for the pushed button; false when no picker has that button.
    bool show(engine::Ref* sender);
    // The native side's choice for the list shown last.
    void choose(int index);
    // Closes the native list and forgets the delegate, for a screen that leaves.
    void detach();

private:
    std::vector<Lists> lists_;  // retained
    std::vector<engine::ControlButton*> buttons_;
    std::vector<int> selected_;
    int shown_ = -1;
    QVPicker* picker_ = nullptr;  // owned
};
