#include "engine/base/SingletonRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> destroy;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> registered;
    return registered;
}

}  // namespace

void SingletonRegistry::add(const std::string& name, std::function<void()> destroy) {
    remove(name);
    entries().push_back(Entry{name, std::move(destroy)});
}

void SingletonRegistry::remove(const std::string& name) {
    auto& all = entries();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Entry& e) { return e.name == name; }), all.end());
}

void SingletonRegistry::destroyAll() {
    // A destroy function may create or destroy other singletons: take one entry at a time.
    while (!entries().empty()) {
        Entry last = std::move(entries().back());
        entries().pop_back();
        last.destroy();
    }
}

}  // namespace engine
