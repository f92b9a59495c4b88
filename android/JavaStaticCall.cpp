/*
 * Holds the lookup result and the local references for one static Java call. The constructor
 * resolves the method, the argument makers record what they create, and the destructor frees it
 * all. Callers must test found() before anything else, because the other methods use env_
 * unchecked.
 */
#include "android/JavaStaticCall.h"

#include "engine/platform/jni/JniHelper.h"

JavaStaticCall::JavaStaticCall(const char* classPath, const char* method, const char* signature) {
    engine::jni::MethodInfo info;
    // Leaves env_ null, which is what found() and the destructor test.
    if (!engine::jni::getStaticMethodInfo(info, classPath, method, signature)) return;
    env_ = info.env;
    class_ = info.classID;
    method_ = info.methodID;
}

JavaStaticCall::~JavaStaticCall() {
    if (env_ == nullptr) return;
    for (jobject ref : localRefs_) env_->DeleteLocalRef(ref);
    env_->DeleteLocalRef(class_);
}

jstring JavaStaticCall::newString(const std::string& text) {
    jstring string = engine::jni::newString(env_, text);
    track(string);
    return string;
}

jobjectArray JavaStaticCall::newStringArray(const std::vector<std::string>& items) {
    jclass stringClass = env_->FindClass("java/lang/String");
    if (stringClass == nullptr) {
        // The pending Java exception has to be cleared before further JNI calls are made.
        engine::jni::checkException(env_);
        return nullptr;
    }
    jobjectArray array = env_->NewObjectArray(static_cast<jsize>(items.size()), stringClass, nullptr);
    env_->DeleteLocalRef(stringClass);
    if (array == nullptr) {
        engine::jni::checkException(env_);
        return nullptr;
    }
    track(array);
    for (std::size_t i = 0; i < items.size(); ++i) {
        jstring item = engine::jni::newString(env_, items[i]);
        env_->SetObjectArrayElement(array, static_cast<jsize>(i), item);
        // The array keeps its own reference to the element. Freeing the local one here stops a
        // long list from filling the local reference table.
        if (item != nullptr) env_->DeleteLocalRef(item);
    }
    return array;
}

bool JavaStaticCall::afterCall() { return engine::jni::checkException(env_); }

void JavaStaticCall::track(jobject ref) {
    // Failed creations are not recorded, so the destructor deletes only real references.
    if (ref != nullptr) localRefs_.push_back(ref);
}

std::string JavaStaticCall::toStdString(jstring text) const { return engine::jni::toStdString(env_, text); }
