#pragma once

#include <cstddef>

#include "engine/base/ValuePool.h"

namespace engine {

// A standard allocator over the ValuePool, for the storage of the values' own containers (a
// dictionary's entries, an array's slots) and of other small lists made by the thousand: small storage comes from the pool, large storage from
// the global allocator, and either may be freed on any thread.
template <class T>
class ValuePoolAllocator {
public:
    using value_type = T;

    ValuePoolAllocator() noexcept = default;
    template <class U>
    ValuePoolAllocator(const ValuePoolAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t count) { return static_cast<T*>(ValuePool::allocate(count * sizeof(T))); }
    void deallocate(T* storage, std::size_t count) noexcept { ValuePool::deallocate(storage, count * sizeof(T)); }

    template <class U>
    bool operator==(const ValuePoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
