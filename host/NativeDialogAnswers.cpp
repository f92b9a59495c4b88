/*
 * Reads each dialog's state from its native callback slot, which is pending while the game waits
 * for an answer, and answers by calling the bridge class's static Java method through JNI.
 */
#include "host/NativeDialogAnswers.h"

#include "android/JavaStaticCall.h"
#include "android/NativeCallbackSlots.h"

namespace {

constexpr const char* kBridgeClass = "jp/co/zantok/kiv/KivHelper";

}  // namespace

bool NativeDialogAnswers::pickerShown() { return NativeCallbackSlots::listPicker().isPending(); }

void NativeDialogAnswers::choose(int index) {
    // The name and signature are looked up at run time: "(I)V" stands for one int and no result,
    // so both must match the Java declaration.
    JavaStaticCall call(kBridgeClass, "onPickerSelected", "(I)V");
    // A failed lookup drops the answer without a report.
    if (call.found()) call.callVoid(static_cast<jint>(index));
}

bool NativeDialogAnswers::timePickerShown() { return NativeCallbackSlots::timePicker().isPending(); }

void NativeDialogAnswers::chooseTime(int hour, int minute) {
    JavaStaticCall call(kBridgeClass, "onTimeSet", "(II)V");
    if (call.found()) call.callVoid(static_cast<jint>(hour), static_cast<jint>(minute));
}

bool NativeDialogAnswers::textInputShown() { return NativeCallbackSlots::textInput().isPending(); }

void NativeDialogAnswers::finishText(const std::string& text) {
    JavaStaticCall call(kBridgeClass, "onEditTextFinished", "(Ljava/lang/String;)V");
    if (call.found()) call.callVoid(call.newString(text));
}
