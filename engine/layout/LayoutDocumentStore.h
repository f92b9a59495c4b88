#pragma once

#include <cstddef>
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
// is never read stale. Bounded in count and bytes; the least recently used goes first.
// Main thread only.
class LayoutDocumentStore {
public:
    static constexpr std::size_t kMaxDocuments = 256;
    static constexpr std::size_t kMaxTextBytes = 8 * 1024 * 1024;

    static LayoutDocumentStore& getInstance();

    // The document parsed from `text` at `fullPath`, or null.
    std::shared_ptr<const LayoutDocument> find(const std::string& fullPath, std::string_view text);
    void keep(const std::string& fullPath, std::shared_ptr<const LayoutDocument> document);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string fullPath;
        std::shared_ptr<const LayoutDocument> document;
    };
    using Recency = std::list<Entry>;  // most recently used first

    static void destroyInstance();
    void erase(Recency::iterator entry);

    Recency recency_;
    std::unordered_map<std::string, Recency::iterator> entries_;
    std::size_t textBytes_ = 0;
};

}  // namespace engine
