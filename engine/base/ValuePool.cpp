#include "engine/base/ValuePool.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace engine {

#ifndef ENGINE_VALUE_POOL_BYPASSED
namespace {

// Sizes step by 16 bytes up to 128, by 32 up to 256 and by 64 up to 512: at most an eighth of a
// block is left unused, in 16 sizes.
constexpr std::size_t kSmallStep = 16;
constexpr std::size_t kMiddleStep = 32;
constexpr std::size_t kLargeStep = 64;
constexpr std::size_t kSmallTop = 128;
constexpr std::size_t kMiddleTop = 256;
constexpr std::size_t kSmallClasses = kSmallTop / kSmallStep;
constexpr std::size_t kMiddleClasses = (kMiddleTop - kSmallTop) / kMiddleStep;
constexpr std::size_t kSizeClasses = kSmallClasses + kMiddleClasses + (ValuePool::kLargestBlock - kMiddleTop) / kLargeStep;
constexpr std::size_t kSlabBytes = 64 * 1024;
// A thread's list of one size holds at most this many bytes before it hands half to the depot.
constexpr std::size_t kThreadListBytes = 4 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t sizeClassOf(std::size_t size) {
    if (size <= kSmallTop) return size == 0 ? 0 : (size - 1) / kSmallStep;
    if (size <= kMiddleTop) return kSmallClasses + (size - kSmallTop - 1) / kMiddleStep;
    return kSmallClasses + kMiddleClasses + (size - kMiddleTop - 1) / kLargeStep;
}

constexpr std::size_t blockBytesOf(std::size_t sizeClass) {
    if (sizeClass < kSmallClasses) return (sizeClass + 1) * kSmallStep;
    if (sizeClass < kSmallClasses + kMiddleClasses) return kSmallTop + (sizeClass - kSmallClasses + 1) * kMiddleStep;
    return kMiddleTop + (sizeClass - kSmallClasses - kMiddleClasses + 1) * kLargeStep;
}

// The most blocks a thread's list of each size keeps.
constexpr std::array<std::size_t, kSizeClasses> kThreadListBlocks = [] {
    std::array<std::size_t, kSizeClasses> blocks{};
    for (std::size_t sizeClass = 0; sizeClass < kSizeClasses; ++sizeClass) {
        blocks[sizeClass] = kThreadListBytes / blockBytesOf(sizeClass);
    }
    return blocks;
}();

struct FreeList {
    FreeBlock* head = nullptr;
    std::size_t count = 0;

    void push(FreeBlock* block) {
        block->next = head;
        head = block;
        ++count;
    }
    FreeBlock* pop() {
        FreeBlock* block = head;
        head = block->next;
        --count;
        return block;
    }
    // Moves up to `wanted` blocks from the front of this list to the front of `into`.
    void moveTo(FreeList& into, std::size_t wanted) {
        while (wanted-- > 0 && head != nullptr) into.push(pop());
    }
};

// Where threads leave the blocks they do not keep. Never destroyed, so that a value freed during
// static destruction still finds it.
struct Depot {
    std::mutex lock;
    std::array<FreeList, kSizeClasses> lists;
};

Depot& depot() {
    static Depot& instance = *new Depot;
    return instance;
}

// Trivially destructible, so that it stays usable until the thread's very end; `retired` tells
// that its lists went to the depot.
struct ThreadLists {
    std::array<FreeList, kSizeClasses> lists;
    bool armed = false;
    bool retired = false;
};

// Initial-exec: read at a fixed offset from the thread pointer, without a call per value. The
// block is small enough for the static TLS that the loader keeps for libraries loaded later.
[[gnu::tls_model("initial-exec")]] thread_local ThreadLists threadLists;

// Its destructor runs when the thread ends, once the thread has used the pool.
struct Retirement {
    Retirement() { threadLists.armed = true; }
    ~Retirement() {
        Depot& shared = depot();
        std::lock_guard<std::mutex> hold(shared.lock);
        for (std::size_t sizeClass = 0; sizeClass < kSizeClasses; ++sizeClass) {
            FreeList& mine = threadLists.lists[sizeClass];
            mine.moveTo(shared.lists[sizeClass], mine.count);
        }
        threadLists.retired = true;
    }
};

thread_local Retirement retirement;

void arm() {
    // The first use of the thread_local constructs it and registers its destructor.
    static_cast<void>(&retirement);
}

// Fills the thread's empty list of one size: from the depot when it holds blocks, else from a new
// slab. False when memory is exhausted.
bool refill(FreeList& list, std::size_t sizeClass) {
    if (!threadLists.armed) arm();
    const std::size_t blockBytes = blockBytesOf(sizeClass);
    const std::size_t blocksPerSlab = kSlabBytes / blockBytes;
    {
        Depot& shared = depot();
        std::lock_guard<std::mutex> hold(shared.lock);
        shared.lists[sizeClass].moveTo(list, blocksPerSlab);
    }
    if (list.head != nullptr) return true;
    auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes, std::nothrow));
    if (slab == nullptr) return false;
    // Pushed from the end, so that the list hands the blocks out in address order.
    for (std::size_t block = blocksPerSlab; block-- > 0;) {
        list.push(reinterpret_cast<FreeBlock*>(slab + block * blockBytes));
    }
    return true;
}

void* allocateFromDepot(std::size_t sizeClass) {
    Depot& shared = depot();
    {
        std::lock_guard<std::mutex> hold(shared.lock);
        FreeList& list = shared.lists[sizeClass];
        if (list.head != nullptr) return list.pop();
    }
    // Rare (a value made while the thread ends): one block of its own, never returned.
    return ::operator new(blockBytesOf(sizeClass), std::nothrow);
}

void freeToDepot(FreeBlock* block, std::size_t sizeClass) {
    Depot& shared = depot();
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.lists[sizeClass].push(block);
}

void spill(FreeList& list, std::size_t sizeClass) {
    Depot& shared = depot();
    std::lock_guard<std::mutex> hold(shared.lock);
    list.moveTo(shared.lists[sizeClass], list.count / 2);
}

// The paths off the common one, kept out of line so that the common one saves no registers.
[[gnu::noinline]] void* allocateSlowly(std::size_t size) noexcept {
    if (size > ValuePool::kLargestBlock) return ::operator new(size, std::nothrow);
    const std::size_t sizeClass = sizeClassOf(size);
    if (threadLists.retired) return allocateFromDepot(sizeClass);
    FreeList& list = threadLists.lists[sizeClass];
    if (list.head == nullptr && !refill(list, sizeClass)) return nullptr;
    return list.pop();
}

[[gnu::noinline]] void deallocateSlowly(void* block, std::size_t size) noexcept {
    if (size > ValuePool::kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = sizeClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    if (threadLists.retired) {
        freeToDepot(freed, sizeClass);
        return;
    }
    FreeList& list = threadLists.lists[sizeClass];
    list.push(freed);
    if (list.count * blockBytesOf(sizeClass) > kThreadListBytes) spill(list, sizeClass);
}

}  // namespace

void* ValuePool::tryAllocate(std::size_t size) noexcept {
    // The common case: a pooled size whose list holds a block.
    if (size <= kLargestBlock && !threadLists.retired) {
        FreeList& list = threadLists.lists[sizeClassOf(size)];
        if (list.head != nullptr) return list.pop();
    }
    return allocateSlowly(size);
}

void ValuePool::deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    // The common case: a pooled size whose list is not full.
    if (size <= kLargestBlock && !threadLists.retired) {
        const std::size_t sizeClass = sizeClassOf(size);
        FreeList& list = threadLists.lists[sizeClass];
        if (list.count < kThreadListBlocks[sizeClass]) {
            list.push(static_cast<FreeBlock*>(block));
            return;
        }
    }
    deallocateSlowly(block, size);
}

std::size_t ValuePool::freeBlocksOfThisThread() {
    std::size_t blocks = 0;
    for (const FreeList& list : threadLists.lists) blocks += list.count;
    return blocks;
}

#else

void* ValuePool::tryAllocate(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }

void ValuePool::deallocate(void* block, std::size_t) noexcept { ::operator delete(block); }

std::size_t ValuePool::freeBlocksOfThisThread() { return 0; }

#endif

void* ValuePool::allocate(std::size_t size) {
    void* block = tryAllocate(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace engine
