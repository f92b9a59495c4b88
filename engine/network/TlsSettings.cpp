/*
 * Keeps one process-wide path behind a mutex; the getter returns a copy, so a later setCABundle()
 * does not change what a caller holds.
 */
#include "engine/network/TlsSettings.h"

#include <mutex>

namespace engine::network {
namespace {

std::mutex& bundleMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& bundlePath() {
    static std::string path;
    return path;
}

}  // namespace

void setCABundle(const std::string& path) {
    std::lock_guard<std::mutex> lock(bundleMutex());
    bundlePath() = path;
}

std::string getCABundle() {
    std::lock_guard<std::mutex> lock(bundleMutex());
    return bundlePath();
}

}  // namespace engine::network
