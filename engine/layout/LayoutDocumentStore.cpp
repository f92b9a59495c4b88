/*
 * Caches parsed layouts in a list ordered by use, with a map from full path to list position and a
 * running total of text bytes. A hit moves its entry to the front and records the current look-up
 * epoch, which findUnchanged later compares to skip reading the file. The three members must
 * change together, which is why removal goes through erase.
 */
#include "engine/layout/LayoutDocumentStore.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

LayoutDocumentStore* instance = nullptr;

// The epoch under which a match now is vouched for, or 0 when look-ups are not being kept.
std::uint64_t matchingEpoch() {
    const FileLookupMemo& memo = FileUtils::getInstance()->getLookupMemo();
    return memo.isActive() ? memo.getEpoch() : 0;
}

}  // namespace

LayoutDocumentStore& LayoutDocumentStore::getInstance() {
    if (instance == nullptr) {
        instance = new LayoutDocumentStore();
        SingletonRegistry::add("LayoutDocumentStore", &LayoutDocumentStore::destroyInstance);
    }
    return *instance;
}

void LayoutDocumentStore::destroyInstance() {
    delete instance;
    instance = nullptr;
    SingletonRegistry::remove("LayoutDocumentStore");
}

std::shared_ptr<const LayoutDocument> LayoutDocumentStore::find(const std::string& fullPath, std::string_view text) {
    const auto found = entries_.find(fullPath);
    if (found == entries_.end()) return nullptr;
    // Different bytes mean the file has changed, so the old document is dropped at once and the
    // caller parses anew.
    if (found->second->document->getText() != text) {
        erase(found->second);
        return nullptr;
    }
    touch(found->second);
    return found->second->document;
}

std::shared_ptr<const LayoutDocument> LayoutDocumentStore::findUnchanged(const std::string& fullPath) {
    const auto found = entries_.find(fullPath);
    if (found == entries_.end()) return nullptr;
    const FileLookupMemo& memo = FileUtils::getInstance()->getLookupMemo();
    const std::uint64_t epoch = found->second->matchedEpoch;
    // Epoch 0 marks an entry matched while look-ups were not kept, so it can never be vouched for,
    // even if the current epoch is also 0.
    if (epoch == 0 || epoch != matchingEpoch() || !memo.isWatched(fullPath)) return nullptr;
    touch(found->second);
    return found->second->document;
}

void LayoutDocumentStore::touch(Recency::iterator entry) {
    entry->matchedEpoch = matchingEpoch();
    // Splicing moves the list node itself, so the iterator held in the map stays valid.
    recency_.splice(recency_.begin(), recency_, entry);
}

void LayoutDocumentStore::keep(const std::string& fullPath, std::shared_ptr<const LayoutDocument> document) {
    if (document == nullptr || document->getText().size() > kMaxTextBytes) return;
    // The old entry goes first so its bytes are not counted twice. The new one fits the byte limit
    // alone and sits at the front, so trimming from the back stops before reaching it.
    if (const auto found = entries_.find(fullPath); found != entries_.end()) erase(found->second);
    textBytes_ += document->getText().size();
    recency_.push_front(Entry{fullPath, std::move(document), matchingEpoch()});
    entries_.emplace(fullPath, recency_.begin());
    while (entries_.size() > kMaxDocuments || textBytes_ > kMaxTextBytes) erase(std::prev(recency_.end()));
}

void LayoutDocumentStore::erase(Recency::iterator entry) {
    textBytes_ -= entry->document->getText().size();
    // The map key is read from the entry, so the list node must be destroyed last.
    entries_.erase(entry->fullPath);
    recency_.erase(entry);
}

}  // namespace engine
