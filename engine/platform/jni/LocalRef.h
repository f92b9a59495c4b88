#pragma once

#include <jni.h>

#include <utility>

namespace engine::jni {

// Deletes a JNI local reference when it goes out of scope, unless release() hands it on.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    jobject get() const { return ref_; }
    jobject release() { return std::exchange(ref_, nullptr); }

private:
    JNIEnv* env_;
    jobject ref_;
};

}  // namespace engine::jni
