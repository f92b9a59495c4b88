/*
 * Wraps the bridge class's static methods as plain functions, each making its own JavaStaticCall
 * that lives until the function returns. Simple calls go straight through and fall back to a
 * neutral answer when the method is not found. The three dialog calls also fill a slot in
 * NativeCallbackSlots, which the matching native empties when the answer arrives.
 */
#include "android/KivHelperCalls.h"

#include "android/JavaStaticCall.h"

namespace {

constexpr const char* kBridgeClass = "jp/co/zantok/kiv/KivHelper";

// An exception in the Java getter gives "" as well, so callers can't tell a failure from an empty
// answer.
std::string callStringGetter(const char* method) {
    JavaStaticCall call(kBridgeClass, method, "()Ljava/lang/String;");
    return call.found() ? call.callString() : "";
}

void callWithText(const char* method, const std::string& text) {
    JavaStaticCall call(kBridgeClass, method, "(Ljava/lang/String;)V");
    // The text is converted only after found(), since newString needs the JNI environment that a
    // failed lookup leaves null.
    if (call.found()) call.callVoid(call.newString(text));
}

}  // namespace

void showTextViewJNI(const std::string& text, int maxLength, TextInputCallback callback, void* target) {
    auto& slot = NativeCallbackSlots::textInput();
    JavaStaticCall call(kBridgeClass, "showEditText", "(Ljava/lang/String;I)V");
    if (!call.found()) {
        // Also drops an earlier request still waiting in this slot, so its requester gets no
        // answer.
        slot.clear();
        return;
    }
    // Stored before the call, so that an answer arriving while the call is still running finds its
    // callback. The raw target must stay alive until then, or be removed with clearIfTarget.
    slot.store(callback, target);
    // The arguments go through JNI's variadic call, which does not check them, so their order and
    // types must follow the signature: a string, then an int.
    call.callVoid(call.newString(text), static_cast<jint>(maxLength));
}

void showTimePickerJNI(int hour, int minute, TimeChoiceCallback callback, void* target) {
    auto& slot = NativeCallbackSlots::timePicker();
    JavaStaticCall call(kBridgeClass, "showTimePicker", "(II)V");
    if (!call.found()) {
        slot.clear();
        return;
    }
    slot.store(callback, target);
    call.callVoid(static_cast<jint>(hour), static_cast<jint>(minute));
}

void showPickerJNI(const std::vector<std::string>& items, int selectedIndex, ListChoiceCallback callback,
                   void* target) {
    auto& slot = NativeCallbackSlots::listPicker();
    JavaStaticCall call(kBridgeClass, "showPicker", "([Ljava/lang/String;I)V");
    if (!call.found()) {
        slot.clear();
        return;
    }
    slot.store(callback, target);
    // If the array can't be made, Java receives null in its place.
    call.callVoid(call.newStringArray(items), static_cast<jint>(selectedIndex));
}

void setUserId_JNI(const std::string& userId) { callWithText("setUserId", userId); }

bool isAppInstalled_JNI(const std::string& schemeOrPackage) {
    JavaStaticCall call(kBridgeClass, "isAppInstalled", "(Ljava/lang/String;)Z");
    return call.found() && call.callBoolean(call.newString(schemeOrPackage));
}

void openURL_JNI(const std::string& url) { callWithText("openURL", url); }

std::int64_t getFreeDiskSpace_JNI(const std::string& directory) {
    JavaStaticCall call(kBridgeClass, "getFreeDiskSpace", "(Ljava/lang/String;)J");
    // The J in the signature is a 64-bit long, so sizes above 2 GB fit. A result of 0 can mean a
    // full disk, a missing method or a Java exception.
    return call.found() ? call.callLong(call.newString(directory)) : 0;
}

void copyToClipboard_JNI(const std::string& text) { callWithText("copyToClipboard", text); }

void registerNotification_JNI(const std::string& message, int unixSeconds, int notificationId) {
    JavaStaticCall call(kBridgeClass, "registerLocalNotification", "(Ljava/lang/String;II)V");
    if (call.found()) {
        call.callVoid(call.newString(message), static_cast<jint>(unixSeconds), static_cast<jint>(notificationId));
    }
}

void cancelNotification_JNI(int notificationId) {
    JavaStaticCall call(kBridgeClass, "cancelLocalNotification", "(I)V");
    if (call.found()) call.callVoid(static_cast<jint>(notificationId));
}

void cancelAllNotification_JNI() {
    JavaStaticCall call(kBridgeClass, "cancelAllNotification", "()V");
    if (call.found()) call.callVoid();
}

void registerGCMToken_JNI() {
    JavaStaticCall call(kBridgeClass, "registerGCMToken", "()V");
    if (call.found()) call.callVoid();
}

std::string getVersionName_JNI() { return callStringGetter("getVersion"); }

std::string getOsVersion_JNI() { return callStringGetter("getOsVersion"); }

std::string getDeviceName_JNI() { return callStringGetter("getModel"); }
