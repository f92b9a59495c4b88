#pragma once

#include <new>
#include <utility>

namespace engine {

// Allocates a T, calls T::init(args...) and autoreleases it on success. When init fails the
// object is deleted and null is returned; a failed allocation also gives null.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
