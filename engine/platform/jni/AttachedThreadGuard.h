#pragma once

#include <jni.h>

namespace engine::jni {

// Held in a thread_local: detaches the thread from the VM that attached it when the thread exits.
class AttachedThreadGuard {
public:
    AttachedThreadGuard() = default;
    ~AttachedThreadGuard() {
        if (vm_ != nullptr) vm_->DetachCurrentThread();
    }
    AttachedThreadGuard(const AttachedThreadGuard&) = delete;
    AttachedThreadGuard& operator=(const AttachedThreadGuard&) = delete;

    void attachedTo(JavaVM* vm) { vm_ = vm; }

private:
    JavaVM* vm_ = nullptr;
};

}  // namespace engine::jni
