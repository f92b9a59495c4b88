#pragma once

#include <utility>

// A one-shot answer slot for a request to the Android side: the completion function and the
// object that asked. A newer request overwrites an older one, so only the latest requester hears
// back. Main thread only.
template <typename Callback>
class PendingCallback {
public:
    void store(Callback callback, void* target) {
        callback_ = callback;
        target_ = target;
    }

    void clear() { store(nullptr, nullptr); }

    // For a requester that goes away while its answer is still pending.
    void clearIfTarget(const void* target) {
        if (target_ == target) clear();
    }

    bool isPending() const { return callback_ != nullptr; }

    // Empties the slot before the completion runs, so that a completion which asks again keeps
    // its new request pending.
    template <typename... Args>
    void complete(Args&&... args) {
        const Callback callback = std::exchange(callback_, nullptr);
        void* target = std::exchange(target_, nullptr);
        if (callback != nullptr) callback(target, std::forward<Args>(args)...);
    }

private:
    Callback callback_ = nullptr;
    void* target_ = nullptr;
};
