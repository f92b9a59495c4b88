/*
 * Copies the entries' texts into plain strings and opens the native list with a static callback
 * and the picker's own address. The answer comes back through that callback, which turns the
 * address into a picker again. The pending callback holds a bare pointer, so the destructor has to
 * clear it.
 */
#include "Classes/QVPicker.h"

#include <string>
#include <vector>

#include "Classes/QVPickerDelegate.h"
#include "android/KivHelperCalls.h"
#include "android/NativeCallbackSlots.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"

namespace {

// An entry that is not an engine string shows as an empty line.
std::vector<std::string> itemTexts(engine::Array* items) {
    std::vector<std::string> texts;
    if (items == nullptr) return texts;
    for (engine::Ref* item : *items) {
        const auto* text = dynamic_cast<engine::String*>(item);
        // The empty text holds the entry's place, so that the index coming back still matches
        // items.
        texts.push_back(text != nullptr ? text->getString() : std::string());
    }
    return texts;
}

}  // namespace

QVPicker::~QVPicker() { NativeCallbackSlots::listPicker().clearIfTarget(this); }

QVPickerDelegate* QVPicker::getDelegate() { return delegate_; }

void QVPicker::setDelegate(QVPickerDelegate* delegate) { delegate_ = delegate; }

bool QVPicker::initWithRect(const engine::Rect& /*rect*/) { return true; }

void QVPicker::hidePicker() {}

void QVPicker::removePicker() {}

void QVPicker::showPicker(engine::Array* items, int index) {
    // After a choice of 2, passing -1 opens the list at 2 again.
    if (index >= 0) selectedIndex_ = index;
    showPickerJNI(itemTexts(items), selectedIndex_, &QVPicker::onListChoice, this);
}

void QVPicker::onPickerSelected(int index) {
    // Stored first, so that a delegate calling getSelectedIndex sees the new choice.
    selectedIndex_ = index;
    if (delegate_ != nullptr) delegate_->onPickerSelected(index);
}

void QVPicker::onListChoice(void* target, int index) { static_cast<QVPicker*>(target)->onPickerSelected(index); }
