/*
 * Each slot is a function-local static, built empty on first use, so the requester and the
 * answering native reach the same object.
 */
#include "android/NativeCallbackSlots.h"

PendingCallback<TextInputCallback>& NativeCallbackSlots::textInput() {
    static PendingCallback<TextInputCallback> slot;
    return slot;
}

PendingCallback<TimeChoiceCallback>& NativeCallbackSlots::timePicker() {
    static PendingCallback<TimeChoiceCallback> slot;
    return slot;
}

PendingCallback<ListChoiceCallback>& NativeCallbackSlots::listPicker() {
    static PendingCallback<ListChoiceCallback> slot;
    return slot;
}
