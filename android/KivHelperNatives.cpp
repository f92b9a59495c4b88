// The natives of the Android side's bridge class, bound by their exported names. The Android side
// calls them on the game's main thread.
#include <jni.h>

#include "Classes/BannerQueue.h"
#include "Classes/QVNotification.h"
#include "android/NativeCallbackSlots.h"
#include "engine/platform/jni/JniHelper.h"

extern "C" {

// Hands the text to whoever opened the input last. With nothing pending, complete does nothing and
// the answer is dropped.
JNIEXPORT void JNICALL Java_jp_co_zantok_kiv_KivHelper_onEditTextFinished(JNIEnv* env, jclass, jstring text) {
    NativeCallbackSlots::textInput().complete(engine::jni::toStdString(env, text));
}

// Hour and minute are passed on as they come, without a range check.
JNIEXPORT void JNICALL Java_jp_co_zantok_kiv_KivHelper_onTimeSet(JNIEnv*, jclass, jint hour, jint minute) {
    NativeCallbackSlots::timePicker().complete(static_cast<int>(hour), static_cast<int>(minute));
}

// The index goes to the callback unchecked, so the receiver must handle a value outside its list.
JNIEXPORT void JNICALL Java_jp_co_zantok_kiv_KivHelper_onPickerSelected(JNIEnv*, jclass, jint index) {
    NativeCallbackSlots::listPicker().complete(static_cast<int>(index));
}

JNIEXPORT void JNICALL Java_jp_co_zantok_kiv_KivHelper_inGameNotification(JNIEnv* env, jclass, jstring message,
                                                                          jstring type, jint id) {
    BannerQueue* queue = BannerQueue::current();
    // Without a current queue the message is dropped, not kept for later.
    if (queue == nullptr) return;
    // The queue takes the type before the message, the reverse of the Java argument order.
    queue->queueNotification(engine::jni::toStdString(env, type), engine::jni::toStdString(env, message),
                             static_cast<int>(id));
}

// Receives the answer to registerGCMToken_JNI; no slot is involved, so it is handled even when
// nobody asked.
JNIEXPORT void JNICALL Java_jp_co_zantok_kiv_KivHelper_tetherGCMTokenToPlayerId(JNIEnv* env, jclass, jstring token) {
    QVNotification::tetherDeviceTokenToPlayerId(engine::jni::toStdString(env, token));
}

}  // extern "C"
