/*
 * Talks over JNI to the Java class that records calls and holds the configured answers. The public
 * functions share one path: check for a VM, look up a static method, call it, then check for a
 * Java exception. Without a VM or the method, reading gives an empty list and the setters do
 * nothing.
 */
#include "engine/testing/JavaCalls.h"

#include "engine/base/EngineLog.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/LocalRef.h"

namespace engine::testing {
namespace {

constexpr const char* kCallsClass = "enginetest/Calls";

// The recorded calls come as String[][]: each inner array is {method, arg...}.
JavaCall readCall(JNIEnv* env, jobjectArray entry) {
    JavaCall call;
    const jsize length = env->GetArrayLength(entry);
    for (jsize i = 0; i < length; ++i) {
        jni::LocalRef item(env, env->GetObjectArrayElement(entry, i));
        std::string text = jni::toStdString(env, static_cast<jstring>(item.get()));
        // An entry {"play", "a", "b"} becomes method "play" with args "a" and "b"; an empty entry
        // leaves both empty.
        if (i == 0) {
            call.method = std::move(text);
        } else {
            call.args.push_back(std::move(text));
        }
    }
    return call;
}

bool haveJavaVm() { return jni::getJavaVM() != nullptr; }

}  // namespace

std::vector<JavaCall> javaCalls() {
    std::vector<JavaCall> calls;
    jni::MethodInfo info;
    // The VM is tested first, so that no lookup is tried without one. The signature means no
    // arguments and a String[][] result.
    if (!haveJavaVm() || !jni::getStaticMethodInfo(info, kCallsClass, "takeAll", "()[[Ljava/lang/String;")) {
        return calls;
    }
    JNIEnv* env = info.env;
    jni::LocalRef type(env, info.classID);
    jni::LocalRef all(env, env->CallStaticObjectMethod(info.classID, info.methodID));
    // The exception check comes before any use of the result, because JNI allows hardly any calls
    // while an exception is pending.
    if (jni::checkException(env) || all.get() == nullptr) return calls;
    auto entries = static_cast<jobjectArray>(all.get());
    const jsize count = env->GetArrayLength(entries);
    for (jsize i = 0; i < count; ++i) {
        // Held per iteration, so that a long list does not pile up local references.
        jni::LocalRef entry(env, env->GetObjectArrayElement(entries, i));
        calls.push_back(readCall(env, static_cast<jobjectArray>(entry.get())));
    }
    return calls;
}

void setJavaAnswer(const std::string& method, const std::string& value) {
    jni::MethodInfo info;
    if (!haveJavaVm() ||
        !jni::getStaticMethodInfo(info, kCallsClass, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V")) {
        // Warned about because the test would otherwise go on without the answer it asked for.
        log::warn("testing: no Java stand-in to take an answer");
        return;
    }
    JNIEnv* env = info.env;
    jni::LocalRef type(env, info.classID);
    jni::LocalRef name(env, jni::newString(env, method));
    jni::LocalRef answer(env, jni::newString(env, value));
    env->CallStaticVoidMethod(info.classID, info.methodID, name.get(), answer.get());
    // Checked even though nothing is returned, so that an exception does not stay pending into the
    // next JNI call.
    jni::checkException(env);
}

void clearJavaAnswers() {
    jni::MethodInfo info;
    // Silent, unlike setJavaAnswer(): the harness calls this for every test, with or without a VM.
    if (!haveJavaVm() || !jni::getStaticMethodInfo(info, kCallsClass, "clearAnswers", "()V")) return;
    jni::LocalRef type(info.env, info.classID);
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    jni::checkException(info.env);
}

}  // namespace engine::testing
