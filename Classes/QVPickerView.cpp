/*
 * Opens the native time picker with a static callback and the view's own address, and passes the
 * chosen time straight to the delegate without storing it.
 */
#include "Classes/QVPickerView.h"

#include "Classes/QVPickerViewDelegate.h"
#include "android/KivHelperCalls.h"
#include "android/NativeCallbackSlots.h"

QVPickerView::~QVPickerView() { NativeCallbackSlots::timePicker().clearIfTarget(this); }

void QVPickerView::hidePickerView() {}

void QVPickerView::removePickerView() {}

void QVPickerView::showPickerView(int hour, int minute) {
    showTimePickerJNI(hour, minute, &QVPickerView::onTimeChoice, this);
}

void QVPickerView::handleCallbackForSave(int hour, int minute) {
    // The view goes along so that a delegate serving several can tell them apart by tag.
    if (delegate_ != nullptr) delegate_->onPickerSelected(this, hour, minute);
}

void QVPickerView::onTimeChoice(void* target, int hour, int minute) {
    static_cast<QVPickerView*>(target)->handleCallbackForSave(hour, minute);
}
