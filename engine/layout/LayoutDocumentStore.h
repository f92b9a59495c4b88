#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class LayoutDocument;

// Parsed layout files kept across reads, each by its full path with the bytes it was parsed
// from. A read that finds the very same bytes at that path takes the parsed document instead of
// parsing it again; other bytes are parsed anew and replace it, so a file changed by a download
// is never read stale. A read needs not even read the bytes while the file look-ups vouch for the
// file (see FileLookupMemo): since the document was last matched, nothing has been forgotten and
// the file's folder is watched. Bounded in count and bytes; the least recently used goes first.
// Main thread only.
class LayoutDocumentStore {
public:
    static constexpr std::size_t kMaxDocuments = 256;
    static constexpr std::size_t kMaxTextBytes = 8 * 1024 * 1024;

    static LayoutDocumentStore& getInstance();

    // The document parsed from `text` at `fullPath`, or null.
    std::shared_ptr<const LayoutDocument> find(const std::string& fullPath, std::string_view text);
    // The document at `fullPath` when the file look-ups vouch that its bytes have not changed
    // since it was found or kept; otherwise null, and the bytes must be read.
    std::shared_ptr<const LayoutDocument> findUnchanged(const std::string& fullPath);
    void keep(const std::string& fullPath, std::shared_ptr<const LayoutDocument> document);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string fullPath;
        std::shared_ptr<const LayoutDocument> document;
        // The look-ups' epoch when the bytes were last matched; 0 when no look-ups were kept.
        std::uint64_t matchedEpoch = 0;
    };
    using Recency = std::list<Entry>;  // most recently used first

    static void destroyInstance();
    void erase(Recency::iterator entry);
    void touch(Recency::iterator entry);

    Recency recency_;
    std::unordered_map<std::string, Recency::iterator> entries_;
    std::size_t textBytes_ = 0;
};

}  // namespace engine
