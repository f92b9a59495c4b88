/*
 * Stores file look-up answers in tables that are read and filled only while a begin() is open. The
 * depth counter makes the outermost pair decide what survives: begin() checks the watch for
 * changes, end() drops either everything or just the texts and unwatched parses. The flags
 * unwatched_ and full_ gather during the work and are acted on at that last end().
 */
#include "engine/platform/FileLookupMemo.h"

#include <atomic>

namespace engine {
namespace {

// Shared by all memos, so that two of them cannot hand out the same epoch.
std::atomic<std::uint64_t> lastEpoch{0};

}  // namespace

FileLookupMemo::FileLookupMemo() : epoch_(++lastEpoch) {}

void FileLookupMemo::begin() {
    // Nested calls skip the check, so the watch is polled once for each outermost piece of work.
    if (depth_++ == 0 && watch_.takeChanges()) forget();
}

void FileLookupMemo::end() {
    // An end() without a begin() is ignored, which keeps the depth from going negative.
    if (depth_ == 0 || --depth_ > 0) return;
    if (unwatched_ || full_) {
        forget();
    } else {
        forgetUnvouched();
    }
}

void FileLookupMemo::forget() {
    fullPaths_.clear();
    regularFiles_.clear();
    folders_.clear();
    texts_.clear();
    textBytes_ = 0;
    parsed_.clear();
    unwatchedParsed_.clear();
    watch_.clear();
    unwatched_ = false;
    full_ = false;
    epoch_ = ++lastEpoch;
}

void FileLookupMemo::forgetUnvouched() {
    texts_.clear();
    textBytes_ = 0;
    for (const std::string& key : unwatchedParsed_) parsed_.erase(key);
    unwatchedParsed_.clear();
}

// Refusing an entry also sets full_, so the kept answers are dropped at the outermost end().
bool FileLookupMemo::hasRoom(std::size_t entries) {
    if (entries < kMaxEntries) return true;
    full_ = true;
    return false;
}

bool FileLookupMemo::isWatched(const std::string& fullPath) const {
    const std::size_t slash = fullPath.rfind('/');
    if (slash == std::string::npos) return false;
    const auto folder = folders_.find(fullPath.substr(0, slash));
    if (folder == folders_.end() || !folder->second.watched) return false;
    // Two sources can prove the file regular: the folder's listing, or a single earlier check of
    // this path.
    if (folder->second.listed) {
        const auto entry = folder->second.names.find(fullPath.substr(slash + 1));
        if (entry != folder->second.names.end() && entry->second) return true;
    }
    // Answers through a link mark the whole memo unwatched, so a kept "regular" is one.
    const auto regular = regularFiles_.find(fullPath);
    return regular != regularFiles_.end() && regular->second;
}

std::optional<std::string> FileLookupMemo::findFullPath(const std::string& name) const {
    if (!isActive()) return std::nullopt;
    const auto found = fullPaths_.find(name);
    if (found == fullPaths_.end()) return std::nullopt;
    return found->second;
}

void FileLookupMemo::keepFullPath(const std::string& name, const std::string& fullPath) {
    if (isActive() && hasRoom(fullPaths_.size())) fullPaths_.emplace(name, fullPath);
}

std::optional<bool> FileLookupMemo::findRegularFile(const std::string& fullPath) const {
    if (!isActive()) return std::nullopt;
    const auto found = regularFiles_.find(fullPath);
    if (found == regularFiles_.end()) return std::nullopt;
    return found->second;
}

void FileLookupMemo::keepRegularFile(const std::string& fullPath, bool isRegular) {
    if (isActive() && hasRoom(regularFiles_.size())) regularFiles_.emplace(fullPath, isRegular);
}

const std::string* FileLookupMemo::findText(const std::string& fullPath) const {
    if (!isActive()) return nullptr;
    const auto found = texts_.find(fullPath);
    return found != texts_.end() ? &found->second : nullptr;
}

void FileLookupMemo::keepText(const std::string& fullPath, const std::string& text) {
    // textBytes_ stays within kMaxTextBytes, so the subtraction cannot wrap. A text that does not
    // fit is just not kept, without setting full_; skipping duplicates keeps the byte count true.
    if (!isActive() || text.size() > kMaxTextBytes - textBytes_ || texts_.count(fullPath) != 0) return;
    texts_.emplace(fullPath, text);
    textBytes_ += text.size();
}

FileLookupMemo::Folder* FileLookupMemo::findFolder(const std::string& fullPath) {
    if (!isActive()) return nullptr;
    const auto found = folders_.find(fullPath);
    return found != folders_.end() ? &found->second : nullptr;
}

FileLookupMemo::Folder* FileLookupMemo::keepFolder(const std::string& fullPath, Folder folder) {
    if (!isActive() || !hasRoom(folders_.size())) return nullptr;
    // Later insertions do not move elements of an unordered_map, so the pointer holds until
    // forget(). If the folder is already kept, the first entry wins.
    return &folders_.emplace(fullPath, std::move(folder)).first->second;
}

std::string FileLookupMemo::parsedKey(std::string_view kind, const std::string& fullPath) {
    std::string key(kind);
    // The zero byte parts the two strings, so kind "ab" with path "c" and kind "a" with path "bc"
    // give different keys.
    key.push_back('\0');
    key += fullPath;
    return key;
}

std::shared_ptr<const void> FileLookupMemo::findParsedEntry(std::string_view kind, const std::string& fullPath) const {
    if (!isActive()) return nullptr;
    const auto found = parsed_.find(parsedKey(kind, fullPath));
    return found != parsed_.end() ? found->second : nullptr;
}

void FileLookupMemo::keepParsed(std::string_view kind, const std::string& fullPath, std::shared_ptr<const void> parsed) {
    if (!isActive() || parsed == nullptr || !hasRoom(parsed_.size())) return;
    std::string key = parsedKey(kind, fullPath);
    // Coverage is judged now, at keeping time; the key is noted so that forgetUnvouched() can find
    // the entry.
    if (!isWatched(fullPath)) unwatchedParsed_.push_back(key);
    parsed_.emplace(std::move(key), std::move(parsed));
}

}  // namespace engine
