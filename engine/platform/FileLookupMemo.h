#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/FolderWatch.h"

namespace engine {

// What the file system answered during pieces of synchronous work: the full path found for a name
// (or that none was), whether a full path is a regular file, what a folder holds, the bytes of
// files read, and files already parsed by a reader. Answered from only between begin() and the
// matching end(). forget() drops it all, for work that adds, removes or moves files itself.
//
// Downloads add files during the run, so an answer is kept past the outermost end() only while
// the kernel vouches for it: every folder an answer came from is watched (see FolderWatch), and
// the next outermost begin() forgets everything when any of them has changed since. Work that
// took an answer no watch covers (a link, a folder that cannot be watched), or that found a table
// full, is forgotten at its end. The bytes read, and what was parsed from a file that no watch
// covers, always are.
// Main thread only, as FileUtils.
class FileLookupMemo {
public:
    FileLookupMemo();
    FileLookupMemo(const FileLookupMemo&) = delete;
    FileLookupMemo& operator=(const FileLookupMemo&) = delete;

    // Nestable. The outermost begin() forgets what a watched folder's change has made stale;
    // the outermost end() forgets the bytes read, and everything when it cannot be vouched for.
    void begin();
    void end();
    bool isActive() const { return depth_ > 0; }
    void forget();
    // Changes each time everything is forgotten, and is never the same for two memos: an answer
    // taken at one epoch and found at the same epoch has not been made stale since.
    std::uint64_t getEpoch() const { return epoch_; }

    // Watches a folder the answers are about to come from (before it is looked into, so that no
    // change after the look is missed).
    FolderWatch::Result watchFolder(const std::string& folderPath) { return watch_.watch(folderPath); }
    // The answer being taken is not covered by a watch: everything goes at the outermost end().
    void markUnwatched() { unwatched_ = true; }
    // Whether the file at `fullPath` is known to be a regular file (not a link) of a watched
    // folder, so that a change to it will be reported.
    bool isWatched(const std::string& fullPath) const;

    // Only while active; a remembered "" means the name was not found.
    std::optional<std::string> findFullPath(const std::string& name) const;
    void keepFullPath(const std::string& name, const std::string& fullPath);
    std::optional<bool> findRegularFile(const std::string& fullPath) const;
    void keepRegularFile(const std::string& fullPath, bool isRegular);
    const std::string* findText(const std::string& fullPath) const;
    void keepText(const std::string& fullPath, const std::string& text);
    // What is known of a folder that candidate files were looked for in.
    struct Folder {
        bool exists = false;
        // Changes in it are reported (for a missing folder: its making is, in an ancestor).
        bool watched = false;
        // How often a file in it has been asked after one by one.
        int filesAsked = 0;
        bool listingTried = false;
        // Once listed (not when too large or unreadable): every name in it, true for those it
        // holds as regular files (others may be links).
        bool listed = false;
        std::unordered_map<std::string, bool> names;
    };
    static constexpr std::size_t kMaxNamesListed = 1024;
    Folder* findFolder(const std::string& fullPath);
    // Null when the memo is full or not active.
    Folder* keepFolder(const std::string& fullPath, Folder folder);

    // A reader's parsed form of the file at `fullPath`; `kind` names the reader, and the type
    // stored under it is always that reader's own.
    template <typename Parsed>
    std::shared_ptr<const Parsed> findParsed(std::string_view kind, const std::string& fullPath) const {
        return std::static_pointer_cast<const Parsed>(findParsedEntry(kind, fullPath));
    }
    void keepParsed(std::string_view kind, const std::string& fullPath, std::shared_ptr<const void> parsed);
    // The kept parse of the file at `fullPath`, or `parse()` kept for the next reader (null when
    // it fails, which is not kept).
    template <typename Parsed, typename Parse>
    std::shared_ptr<const Parsed> findOrParse(std::string_view kind, const std::string& fullPath, Parse parse) {
        if (std::shared_ptr<const Parsed> kept = findParsed<Parsed>(kind, fullPath)) return kept;
        std::shared_ptr<const Parsed> parsed = parse();
        if (!fullPath.empty()) keepParsed(kind, fullPath, parsed);
        return parsed;
    }

private:
    // A bound on each table, however much one piece of work looks up.
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;

    static std::string parsedKey(std::string_view kind, const std::string& fullPath);
    std::shared_ptr<const void> findParsedEntry(std::string_view kind, const std::string& fullPath) const;
    // What only the work under way may use: the bytes read, and what was parsed from files no
    // watch covers.
    void forgetUnvouched();
    // Whether a table of `entries` takes one more; when it does not, the work under way is
    // forgotten at its end.
    bool hasRoom(std::size_t entries);

    int depth_ = 0;
    std::uint64_t epoch_ = 0;
    FolderWatch watch_;
    bool unwatched_ = false;
    bool full_ = false;
    std::unordered_map<std::string, std::string> fullPaths_;
    std::unordered_map<std::string, bool> regularFiles_;
    std::unordered_map<std::string, Folder> folders_;
    std::unordered_map<std::string, std::string> texts_;
    std::size_t textBytes_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const void>> parsed_;
    // Kept past the outermost end() only when their file is watched.
    std::vector<std::string> unwatchedParsed_;
};

}  // namespace engine
