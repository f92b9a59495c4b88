#include "engine/layout/LayoutDocumentStore.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/layout/LayoutDocument.h"

namespace engine {
namespace {

LayoutDocumentStore* instance = nullptr;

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
    if (found->second->document->getText() != text) {
        erase(found->second);
        return nullptr;
    }
    recency_.splice(recency_.begin(), recency_, found->second);
    return found->second->document;
}

void LayoutDocumentStore::keep(const std::string& fullPath, std::shared_ptr<const LayoutDocument> document) {
    if (document == nullptr || document->getText().size() > kMaxTextBytes) return;
    if (const auto found = entries_.find(fullPath); found != entries_.end()) erase(found->second);
    textBytes_ += document->getText().size();
    recency_.push_front(Entry{fullPath, std::move(document)});
    entries_.emplace(fullPath, recency_.begin());
    while (entries_.size() > kMaxDocuments || textBytes_ > kMaxTextBytes) erase(std::prev(recency_.end()));
}

void LayoutDocumentStore::erase(Recency::iterator entry) {
    textBytes_ -= entry->document->getText().size();
    entries_.erase(entry->fullPath);
    recency_.erase(entry);
}

}  // namespace engine
