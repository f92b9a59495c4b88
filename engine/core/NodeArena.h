#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_NODE_ARENA_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_NODE_ARENA_BYPASSED 1
#endif
#endif

namespace engine {

// The memory of the nodes. A subtree read from a layout is made node after node, and a cell of a
// long list, moved between parents, has every node of it left and entered: here the nodes lie
// one after another in the order they were made, so that a subtree spans a few pages rather than
// one page per node spread over the heap. The chunks they are cut from are aligned to the size of
// a huge page and ask the system for one. A freed block goes on the free list of its size and
// serves the next node of that size. Chunks are never given back while the arena lives; the
// shared arena lives as long as the process.
//
// Under AddressSanitizer every node comes from the global allocator instead, so that a node used
// after its release, or leaked, is still reported.
class NodeArena {
public:
    static constexpr std::size_t kAlignment = 64;
    // The largest block the arena serves; larger nodes come from the global allocator.
    static constexpr std::size_t kLargestBlock = 4096;
    static constexpr std::size_t kChunkBytes = 2 * 1024 * 1024;
#ifdef ENGINE_NODE_ARENA_BYPASSED
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif

    NodeArena() = default;
    // Gives the chunks back: only an arena whose blocks are all gone may be destroyed.
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // Where Node's operator new and delete take and give blocks; null when memory is exhausted.
    // The size and alignment given back are those the block was taken with.
    static void* allocateNode(std::size_t size, std::align_val_t alignment) noexcept;
    static void freeNode(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    // A block of `size` bytes (1 to kLargestBlock), aligned to kAlignment; null when memory is
    // exhausted.
    void* allocate(std::size_t size) noexcept;
    void deallocate(void* block, std::size_t size) noexcept;
    std::size_t chunkCount() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    static NodeArena& shared();
    static std::size_t blockBytesOf(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }
    static std::size_t sizeClassOf(std::size_t size) { return blockBytesOf(size) / kAlignment - 1; }
    bool addChunk();

    mutable std::mutex lock_;
    std::array<FreeBlock*, kLargestBlock / kAlignment> freeLists_{};
    char* next_ = nullptr;  // the unused rest of the newest chunk
    char* end_ = nullptr;
    std::vector<void*> chunks_;
};

}  // namespace engine
