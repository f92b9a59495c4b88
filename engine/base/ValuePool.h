#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_VALUE_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_VALUE_POOL_BYPASSED 1
#endif
#endif

namespace engine {

// The memory of the value objects (numbers, bools, strings, arrays, dictionaries) and of the
// storage of their entries, which a parsed answer makes by the hundred thousand and frees a frame
// later; other small objects made and dropped by the thousand (the game's units and the lists of
// their records) take theirs from it too. Blocks of a few sizes are carved from large slabs and kept on free lists: each thread has lists of its own, so the
// common case takes no lock, and a block may be freed on any thread, whichever made it. A thread
// that ends hands its free blocks to a shared depot, where the other threads find them; a block
// freed after its thread's lists are gone (during exit) goes to the depot directly. Slabs are
// never given back: the pool keeps the most values the process has held at once.
//
// Under AddressSanitizer every block comes from the global allocator instead, so that a value
// used after its release is still reported.
class ValuePool {
public:
    // The largest block the pool serves; larger ones (a large container's storage) come from the
    // global allocator.
    static constexpr std::size_t kLargestBlock = 512;
#ifdef ENGINE_VALUE_POOL_BYPASSED
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif

    // Throws std::bad_alloc when memory is exhausted.
    static void* allocate(std::size_t size);
    // Null when memory is exhausted.
    static void* tryAllocate(std::size_t size) noexcept;
    // The size is the one the block was allocated with.
    static void deallocate(void* block, std::size_t size) noexcept;

    // Free blocks of the calling thread's lists, over all sizes (for tests).
    static std::size_t freeBlocksOfThisThread();
};

}  // namespace engine

// Inside a value class: its objects come from the ValuePool. Sized deletes give the pool each
// block's size back; the destructor being virtual, a delete through a base pointer does too.
#define ENGINE_ALLOCATED_FROM_VALUE_POOL                                                                        \
public:                                                                                                          \
    static void* operator new(std::size_t size) { return ::engine::ValuePool::allocate(size); }                \
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {                              \
        return ::engine::ValuePool::tryAllocate(size);                                                           \
    }                                                                                                            \
    static void operator delete(void* block, std::size_t size) noexcept {                                        \
        ::engine::ValuePool::deallocate(block, size);                                                            \
    }
