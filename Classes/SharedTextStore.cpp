/*
 * Packs texts one after another into heap blocks, each as a length field, the bytes and a NUL, and
 * hands out counted handles to them. Adding a text carves a place with reserve, fills it and goes
 * through share, which takes one count of the store for the handle. No block is freed or moved on
 * its own, so a held pointer stays good until the last count goes.
 */
#include "Classes/SharedTextStore.h"

#include <algorithm>
#include <cstring>

#include "Classes/SharedText.h"

namespace kiv {

namespace {

using Length = std::uint32_t;

// Every text starts on a boundary that suits its length field.
std::size_t alignedToLength(std::size_t bytes) { return (bytes + alignof(Length) - 1) & ~(alignof(Length) - 1); }

}  // namespace

SharedTextStore* SharedTextStore::create(std::size_t expectedBytes) { return new SharedTextStore(expectedBytes); }

SharedTextStore::SharedTextStore(std::size_t expectedBytes) : nextBlockBytes_(alignedToLength(expectedBytes)) {}

// A 5-byte text takes 4 + 5 + 1 = 10 bytes, rounded up to 12 so that the next length field is
// aligned. The handle points at the bytes, not at the length before them.
SharedText SharedTextStore::add(std::string_view text) {
    // The length, the bytes and a terminating NUL, so that c_str needs no copy.
    char* place = reserve(alignedToLength(sizeof(Length) + text.size() + 1));
    const auto length = static_cast<Length>(text.size());
    std::memcpy(place, &length, sizeof length);
    char* bytes = place + sizeof length;
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    return share(bytes);
}

SharedText SharedTextStore::share(const char* held) {
    retain();
    return SharedText(held, this);
}

std::uint32_t SharedTextStore::sizeOf(const char* held) noexcept {
    // Copied out with memcpy because the block is plain char storage.
    Length length = 0;
    std::memcpy(&length, held - sizeof length, sizeof length);
    return length;
}

// When the current block is too short its remainder is given up and a new one begins. A text
// larger than the usual block gets a block of exactly its own size.
char* SharedTextStore::reserve(std::size_t bytes) {
    if (bytes > freeBytes_) {
        const std::size_t blockBytes = std::max(bytes, nextBlockBytes_);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockBytes));
        free_ = blocks_.back().get();
        freeBytes_ = blockBytes;
        nextBlockBytes_ = kBlockBytes;
    }
    char* place = free_;
    free_ += bytes;
    freeBytes_ -= bytes;
    return place;
}

}  // namespace kiv
