/*
 * Ties each search button to a text list and a value list that share one index, with a single
 * native picker serving them all. show() records which entry the list was opened for, and choose()
 * applies the native side's index to that entry, so a choice counts only after a show().
 */
#include "Classes/Guild/ConditionPickers.h"

#include <algorithm>

#include "Classes/Guild/TeamScreenFrame.h"
#include "Classes/QVPicker.h"
#include "Classes/TeamCondition.h"
#include "engine/base/Array.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/ui/ControlButton.h"

// lists_ is declared first, so it already holds the moved lists when the other two vectors take
// its size.
ConditionPickers::ConditionPickers(QVPickerDelegate* delegate, std::vector<Lists> lists)
    : lists_(std::move(lists)), buttons_(lists_.size(), nullptr), selected_(lists_.size(), 0) {
    for (const Lists& list : lists_) {
        list.texts->retain();
        list.values->retain();
    }
    picker_ = new QVPicker();
    picker_->initWithRect(engine::Rect());
    picker_->setDelegate(delegate);
}

ConditionPickers::~ConditionPickers() {
    detach();
    picker_->removePicker();
    picker_->release();
    for (const Lists& list : lists_) {
        list.texts->release();
        list.values->release();
    }
}

int ConditionPickers::selectedValue(int picker) const {
    const Lists& list = lists_[static_cast<std::size_t>(picker)];
    const engine::Number* value = list.values->getNumber(static_cast<std::size_t>(selectedIndex(picker)));
    return value != nullptr ? value->intValue() : 0;
}

void ConditionPickers::select(int picker, int index) {
    const std::size_t at = static_cast<std::size_t>(picker);
    // An index outside the list, such as -1, leaves the selection and the title as they were.
    if (index < 0 || index >= static_cast<int>(lists_[at].texts->count())) return;
    selected_[at] = index;
    const engine::String* text = lists_[at].texts->getString(static_cast<std::size_t>(index));
    // The index is kept even when no button is bound yet; only the title is skipped.
    if (buttons_[at] != nullptr && text != nullptr) TeamScreenFrame::setTitleForAllStates(buttons_[at], text->getString());
}

void ConditionPickers::selectValue(int picker, int value) {
    const int index = TeamCondition::indexOfValue(lists_[static_cast<std::size_t>(picker)].values, value);
    select(picker, std::max(index, 0));
}

bool ConditionPickers::show(engine::Ref* sender) {
    const auto found = std::find(buttons_.begin(), buttons_.end(), sender);
    // Unbound buttons are null in the vector, so a null sender would otherwise match one of them.
    if (sender == nullptr || found == buttons_.end()) return false;
    shown_ = static_cast<int>(found - buttons_.begin());
    picker_->showPicker(lists_[static_cast<std::size_t>(shown_)].texts, selectedIndex(shown_));
    return true;
}

void ConditionPickers::choose(int index) {
    picker_->hidePicker();
    if (shown_ >= 0) select(shown_, index);
}

void ConditionPickers::detach() {
    // Cleared before hiding, so that nothing the hiding sets off can reach the leaving screen.
    picker_->setDelegate(nullptr);
    picker_->hidePicker();
}
