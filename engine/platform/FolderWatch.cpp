/*
 * Keeps one inotify descriptor for a set of folders and reduces its event queue to a yes or no.
 * The first watch opens the descriptor, and takeChanges() drains the queue without looking at what
 * the events say. clear() closes the descriptor, which ends its watches in the kernel, and the
 * next watch opens a new one.
 */
#include "engine/platform/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace engine {
namespace {

constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FolderWatch::~FolderWatch() { clear(); }

bool FolderWatch::open() {
    if (fd_ >= 0) return true;
    if (broken_) return false;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // A failure is remembered past clear(), so later calls answer UNWATCHABLE without trying
    // again.
    broken_ = fd_ < 0;
    return !broken_;
}

FolderWatch::Result FolderWatch::watch(const std::string& folderPath) {
    if (watches_.size() >= kMaxWatches || !open()) return Result::UNWATCHABLE;
    const int descriptor = ::inotify_add_watch(fd_, folderPath.c_str(), kChanges | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (descriptor >= 0) {
        // inotify returns the same descriptor for a folder already watched, so the set counts it
        // once.
        watches_.insert(descriptor);
        return Result::WATCHED;
    }
    return errno == ENOENT ? Result::MISSING : Result::UNWATCHABLE;
}

bool FolderWatch::takeChanges() {
    if (fd_ < 0) return false;
    alignas(inotify_event) char reports[4096];
    bool changed = false;
    for (;;) {
        const ssize_t length = ::read(fd_, reports, sizeof reports);
        if (length > 0) {
            changed = true;
            continue;
        }
        if (length < 0 && errno == EINTR) continue;
        // Drained (EAGAIN); anything else loses the reports, which counts as a change.
        return changed || !(length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }
}

void FolderWatch::clear() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    watches_.clear();
}

}  // namespace engine
