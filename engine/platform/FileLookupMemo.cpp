#include "engine/platform/FileLookupMemo.h"

namespace engine {

void FileLookupMemo::begin() { ++depth_; }

void FileLookupMemo::end() {
    if (depth_ == 0) return;
    if (--depth_ == 0) forget();
}

void FileLookupMemo::forget() {
    fullPaths_.clear();
    regularFiles_.clear();
    folders_.clear();
    texts_.clear();
    textBytes_ = 0;
    parsed_.clear();
}

std::optional<std::string> FileLookupMemo::findFullPath(const std::string& name) const {
    if (!isActive()) return std::nullopt;
    const auto found = fullPaths_.find(name);
    if (found == fullPaths_.end()) return std::nullopt;
    return found->second;
}

void FileLookupMemo::keepFullPath(const std::string& name, const std::string& fullPath) {
    if (isActive() && fullPaths_.size() < kMaxEntries) fullPaths_.emplace(name, fullPath);
}

std::optional<bool> FileLookupMemo::findRegularFile(const std::string& fullPath) const {
    if (!isActive()) return std::nullopt;
    const auto found = regularFiles_.find(fullPath);
    if (found == regularFiles_.end()) return std::nullopt;
    return found->second;
}

void FileLookupMemo::keepRegularFile(const std::string& fullPath, bool isRegular) {
    if (isActive() && regularFiles_.size() < kMaxEntries) regularFiles_.emplace(fullPath, isRegular);
}

const std::string* FileLookupMemo::findText(const std::string& fullPath) const {
    if (!isActive()) return nullptr;
    const auto found = texts_.find(fullPath);
    return found != texts_.end() ? &found->second : nullptr;
}

void FileLookupMemo::keepText(const std::string& fullPath, const std::string& text) {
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
    if (!isActive() || folders_.size() >= kMaxEntries) return nullptr;
    return &folders_.emplace(fullPath, std::move(folder)).first->second;
}

std::string FileLookupMemo::parsedKey(std::string_view kind, const std::string& fullPath) {
    std::string key(kind);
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
    if (isActive() && parsed != nullptr && parsed_.size() < kMaxEntries) {
        parsed_.emplace(parsedKey(kind, fullPath), std::move(parsed));
    }
}

}  // namespace engine
