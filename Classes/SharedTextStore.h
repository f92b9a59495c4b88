#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kiv {

class SharedText;

// The bytes of many shared texts, packed into a few large blocks that stay where they are until
// the store is released whole. Each text handed out holds one count of the store; so does
// whoever made it, until it lets go. Main thread only, like the records that hold the texts.
class SharedTextStore {
public:
    // A new store with one count, owned by the caller; the first block holds at least
    // `expectedBytes` of text.
    static SharedTextStore* create(std::size_t expectedBytes);

    // Copies the bytes into the store and hands out the first text that holds them.
    SharedText add(std::string_view text);
    // Another text holding bytes that `add` has placed in this store.
    SharedText share(const char* held);

    void retain() noexcept { ++count_; }
    void release() noexcept {
        if (--count_ == 0) delete this;
    }

    // The text's length, stored just before its bytes.
    static std::uint32_t sizeOf(const char* held) noexcept;

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    explicit SharedTextStore(std::size_t expectedBytes);
    ~SharedTextStore() = default;

    char* reserve(std::size_t bytes);

    std::size_t count_ = 1;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t freeBytes_ = 0;
    std::size_t nextBlockBytes_;
};

}  // namespace kiv
