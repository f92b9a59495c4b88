#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

namespace engine {

// Tells whether anything changed in a set of folders since each was watched: a file or folder
// made, written, removed, renamed or given other attributes in one, or the folder itself removed
// or renamed. The kernel queues the report within the call that makes the change, whichever
// thread or process makes it, so a change made before takeChanges() is never missed. Main thread
// only, as FileUtils.
class FolderWatch {
public:
    enum class Result {
        WATCHED,
        MISSING,      // nothing at that path
        UNWATCHABLE,  // not a folder itself (a link to one included), or no more watches to be had
    };
    // Watches kept at most; past that a folder is unwatchable.
    static constexpr std::size_t kMaxWatches = 512;

    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    Result watch(const std::string& folderPath);
    // True when a watched folder has changed since the last call, or the reports were lost.
    bool takeChanges();
    // Ends every watch.
    void clear();
    std::size_t count() const { return watches_.size(); }

private:
    bool open();

    int fd_ = -1;
    bool broken_ = false;  // the kernel cannot watch here at all
    std::unordered_set<int> watches_;
};

}  // namespace engine
