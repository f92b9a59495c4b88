#include "engine/core/NodeArena.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine {
namespace {

// A chunk aligned to its own size, so that the system can back it with one huge page.
void* mapChunk(std::size_t bytes) {
    const std::size_t span = 2 * bytes;
    void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + bytes - 1) / bytes * bytes;
    if (aligned > start) ::munmap(mapped, aligned - start);
    const std::uintptr_t tail = start + span - (aligned + bytes);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* chunk = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    ::madvise(chunk, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the chunk still serves
#endif
    return chunk;
}

bool servedByTheArena(std::size_t size, std::align_val_t alignment) {
    return NodeArena::kPooled && size > 0 && size <= NodeArena::kLargestBlock &&
           static_cast<std::size_t>(alignment) <= NodeArena::kAlignment;
}

}  // namespace

NodeArena::~NodeArena() {
    for (void* chunk : chunks_) ::munmap(chunk, kChunkBytes);
}

NodeArena& NodeArena::shared() {
    // Never destroyed: nodes released during the process's exit still give their blocks back.
    static NodeArena& arena = *new NodeArena;
    return arena;
}

void* NodeArena::allocateNode(std::size_t size, std::align_val_t alignment) noexcept {
    if (servedByTheArena(size, alignment)) return shared().allocate(size);
    return ::operator new(size, alignment, std::nothrow);
}

void NodeArena::freeNode(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    if (block == nullptr) return;
    if (servedByTheArena(size, alignment)) {
        shared().deallocate(block, size);
    } else {
        ::operator delete(block, alignment);
    }
}

void* NodeArena::allocate(std::size_t size) noexcept {
    const std::size_t bytes = blockBytesOf(size);
    std::lock_guard<std::mutex> hold(lock_);
    FreeBlock*& reused = freeLists_[sizeClassOf(size)];
    if (reused != nullptr) {
        FreeBlock* block = reused;
        reused = block->next;
        // A freed block is mostly out of the processor's caches by the time it is reused, and a
        // screen's nodes of one size are made one after another: the link of the next is fetched
        // while this one is being built, not when it is asked for.
        if (reused != nullptr) __builtin_prefetch(reused);
        return block;
    }
    if (static_cast<std::size_t>(end_ - next_) < bytes && !addChunk()) return nullptr;
    void* block = next_;
    next_ += bytes;
    return block;
}

void NodeArena::deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    std::lock_guard<std::mutex> hold(lock_);
    FreeBlock*& list = freeLists_[sizeClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = list;
    list = freed;
}

std::size_t NodeArena::chunkCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return chunks_.size();
}

bool NodeArena::addChunk() {
    void* chunk = mapChunk(kChunkBytes);
    if (chunk == nullptr) return false;
    try {
        chunks_.push_back(chunk);
    } catch (const std::bad_alloc&) {
        ::munmap(chunk, kChunkBytes);
        return false;
    }
    next_ = static_cast<char*>(chunk);
    end_ = next_ + kChunkBytes;
    return true;
}

}  // namespace engine
