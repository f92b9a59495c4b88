/*
 * Counts undelivered messages and bytes: 256 messages or 8 MiB stop the reading, and it resumes
 * only once at most 128 messages and 4 MiB remain.
 */
#include "engine/network/UndeliveredMessages.h"

namespace engine::network {

bool UndeliveredMessages::add(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
    bytes_ += bytes;
    if (full()) holding_ = true;
    return !holding_;
}

bool UndeliveredMessages::remove(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ > 0) --count_;
    bytes_ -= bytes < bytes_ ? bytes : bytes_;
    if (!holding_ || !drained()) return false;
    holding_ = false;
    return true;
}

}  // namespace engine::network
