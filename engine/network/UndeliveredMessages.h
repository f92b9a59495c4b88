#pragma once

#include <cstddef>
#include <mutex>

namespace engine::network {

// The messages of one connection that the network thread has handed to the main thread and the
// main thread has not delivered yet. The connection reads no further message while they reach a
// bound, so that a flood waits in the kernel's socket buffer (where the server sees a full
// window) instead of in memory, and reads again once the main thread has delivered half of them.
// Used by two threads: add() on the network thread, remove() on the main thread.
class UndeliveredMessages {
public:
    static constexpr std::size_t kMaxMessages = 256;
    // A few large messages hold the reading as many small ones do.
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    // One more message of that many bytes is on its way. False when the connection must stop
    // reading now; a later remove() then says when to read again.
    bool add(std::size_t bytes);
    // One message of that many bytes was delivered or discarded. True, once per stop, when the
    // connection was stopped and may read again now.
    bool remove(std::size_t bytes);

private:
    bool full() const { return count_ >= kMaxMessages || bytes_ >= kMaxBytes; }
    bool drained() const { return count_ <= kMaxMessages / 2 && bytes_ <= kMaxBytes / 2; }

    mutable std::mutex mutex_;
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
    bool holding_ = false;
};

}  // namespace engine::network
