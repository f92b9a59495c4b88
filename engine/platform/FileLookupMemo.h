#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// What the file system answered while one piece of synchronous work was under way: the full path
// found for a name (or that none was), whether a full path is a regular file, what a folder
// holds, the bytes of files read, and files already parsed by a reader. Remembered only between begin() and the matching end(), which forgets it
// all; forget() also drops it in between, for work that adds, removes or moves files itself.
// Downloads add files during the run, so nothing here outlives the work that filled it.
// Main thread only, as FileUtils.
class FileLookupMemo {
public:
    FileLookupMemo() = default;
    FileLookupMemo(const FileLookupMemo&) = delete;
    FileLookupMemo& operator=(const FileLookupMemo&) = delete;

    // Nestable; the outermost end() forgets.
    void begin();
    void end();
    bool isActive() const { return depth_ > 0; }
    void forget();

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

private:
    // A bound on each table, however much one piece of work looks up.
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;

    static std::string parsedKey(std::string_view kind, const std::string& fullPath);
    std::shared_ptr<const void> findParsedEntry(std::string_view kind, const std::string& fullPath) const;

    int depth_ = 0;
    std::unordered_map<std::string, std::string> fullPaths_;
    std::unordered_map<std::string, bool> regularFiles_;
    std::unordered_map<std::string, Folder> folders_;
    std::unordered_map<std::string, std::string> texts_;
    std::size_t textBytes_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const void>> parsed_;
};

}  // namespace engine
