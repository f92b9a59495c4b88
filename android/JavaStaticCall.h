#pragma once

#include <jni.h>

#include <string>
#include <vector>

// One call of a static Java method: the class and method are looked up anew when the object is
// made, every local reference it hands out is deleted when it goes away, and a Java exception
// thrown by the call is logged and cleared. Main thread only.
class JavaStaticCall {
public:
    JavaStaticCall(const char* classPath, const char* method, const char* signature);
    ~JavaStaticCall();
    JavaStaticCall(const JavaStaticCall&) = delete;
    JavaStaticCall& operator=(const JavaStaticCall&) = delete;

    bool found() const { return env_ != nullptr; }

    // Arguments for the call; released with this object.
    jstring newString(const std::string& text);
    jobjectArray newStringArray(const std::vector<std::string>& items);

    template <typename... Args>
    void callVoid(Args... args) {
        env_->CallStaticVoidMethod(class_, method_, args...);
        afterCall();
    }

    template <typename... Args>
    bool callBoolean(Args... args) {
        const jboolean answer = env_->CallStaticBooleanMethod(class_, method_, args...);
        return !afterCall() && answer == JNI_TRUE;
    }

    template <typename... Args>
    jlong callLong(Args... args) {
        const jlong answer = env_->CallStaticLongMethod(class_, method_, args...);
        return afterCall() ? 0 : answer;
    }

    template <typename... Args>
    std::string callString(Args... args) {
        auto* answer = static_cast<jstring>(env_->CallStaticObjectMethod(class_, method_, args...));
        if (afterCall()) return "";
        track(answer);
        return toStdString(answer);
    }

private:
    // True when the call threw.
    bool afterCall();
    void track(jobject ref);
    std::string toStdString(jstring text) const;

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    std::vector<jobject> localRefs_;
};
