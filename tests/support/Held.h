#pragma once

namespace testsupport {

// Keeps a node (or any engine reference) alive while a test watches it after the screen lets it
// go, so that a check such as "removed from its parent" reads a live object.
template <class T>
class Held {
public:
    explicit Held(T* held) : held_(held) {
        if (held_ != nullptr) held_->retain();
    }
    ~Held() {
        if (held_ != nullptr) held_->release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    T* get() const { return held_; }
    T* operator->() const { return held_; }

private:
    T* held_;
};

}  // namespace testsupport
