#pragma once

#include <string>

#include "android/PendingCallback.h"

using TextInputCallback = void (*)(void* target, const std::string& text);
using TimeChoiceCallback = void (*)(void* target, int hour, int minute);
using ListChoiceCallback = void (*)(void* target, int index);

// The process-wide slots of the three native dialogs whose answers come back later through a
// native: the text input, the time picker and the list picker. Empty at load. Main thread only.
class NativeCallbackSlots {
public:
    static PendingCallback<TextInputCallback>& textInput();
    static PendingCallback<TimeChoiceCallback>& timePicker();
    static PendingCallback<ListChoiceCallback>& listPicker();
};
