#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "Classes/SharedText.h"

namespace kiv {

class SharedTextStore;

// Hands out one shared text per distinct text while it lives, all packed in one store, so that
// the records of one load that say the same thing hold the same bytes and the load's texts are
// released together. A pool is the active one from its construction to its destruction (pools
// nest); without one, `share` makes a text of its own each time. Main thread only.
class SharedTextPool {
public:
    SharedTextPool();
    ~SharedTextPool();
    SharedTextPool(const SharedTextPool&) = delete;
    SharedTextPool& operator=(const SharedTextPool&) = delete;

    // The active pool's text with these bytes.
    static SharedText share(std::string_view text);

private:
    struct Slot {
        std::size_t hash = 0;
        const char* held = nullptr;
    };

    SharedText find(std::string_view text);
    Slot& slotFor(std::string_view text, std::size_t hash);
    void grow();

    SharedTextStore* store_;
    // Open addressing with linear probing; the size is a power of two, at most half full.
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    SharedTextPool* outer_;
};

}  // namespace kiv
