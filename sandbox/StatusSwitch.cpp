/*
 * Keeps at most one failure per path in a map that every public call reads or changes under the
 * mutex. take and takeOwn differ only in their lookup; takeLocked then copies the failure out and
 * uses it up.
 */
#include "sandbox/StatusSwitch.h"

namespace sandbox {

void StatusSwitch::set(const std::string& path, Failure failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_[path] = failure;
}

void StatusSwitch::clear(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.erase(path);
}

void StatusSwitch::clearAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.clear();
}

std::optional<StatusSwitch::Failure> StatusSwitch::take(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = failures_.find(path);
    if (found == failures_.end()) found = failures_.find(kEveryPath);
    return takeLocked(found);
}

std::optional<StatusSwitch::Failure> StatusSwitch::takeOwn(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return takeLocked(failures_.find(path));
}

// The caller must already hold the mutex, which is not recursive. The copy comes before the erase,
// which invalidates the iterator.
std::optional<StatusSwitch::Failure> StatusSwitch::takeLocked(std::map<std::string, Failure>::iterator found) {
    if (found == failures_.end()) return std::nullopt;
    Failure failure = found->second;
    if (failure.once) failures_.erase(found);
    return failure;
}

}  // namespace sandbox
