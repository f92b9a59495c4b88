#include "Classes/SharedTextPool.h"

#include <functional>

#include "Classes/SharedTextStore.h"

namespace kiv {

namespace {

constexpr std::size_t kFirstSlots = 1024;
constexpr std::size_t kFirstStoreBytes = 64 * 1024;

SharedTextPool* activePool = nullptr;
// How many texts the last pool that ended held: a load is mostly of the size of the one before,
// so the next pool starts with room for as many and seldom grows.
std::size_t lastPoolTexts = 0;

// Room for `texts` at most half full, a power of two.
std::size_t slotsFor(std::size_t texts) {
    std::size_t slots = kFirstSlots;
    while (slots < 2 * (texts + 1)) slots *= 2;
    return slots;
}

std::string_view heldText(const char* held) { return std::string_view(held, SharedTextStore::sizeOf(held)); }

}  // namespace

SharedTextPool::SharedTextPool()
    : store_(SharedTextStore::create(kFirstStoreBytes)), slots_(slotsFor(lastPoolTexts)), outer_(activePool) {
    activePool = this;
}

SharedTextPool::~SharedTextPool() {
    activePool = outer_;
    lastPoolTexts = used_;
    store_->release();
}

SharedText SharedTextPool::share(std::string_view text) {
    if (text.empty()) return SharedText();
    return activePool == nullptr ? SharedText(text) : activePool->find(text);
}

SharedText SharedTextPool::find(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    Slot& slot = slotFor(text, hash);
    if (slot.held != nullptr) return store_->share(slot.held);
    SharedText made = store_->add(text);
    slot = Slot{hash, made.data()};
    if (++used_ * 2 > slots_.size()) grow();
    return made;
}

SharedTextPool::Slot& SharedTextPool::slotFor(std::string_view text, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.held == nullptr || (slot.hash == hash && heldText(slot.held) == text)) return slot;
    }
}

void SharedTextPool::grow() {
    std::vector<Slot> previous(slots_.size() * 2);
    previous.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : previous) {
        if (slot.held == nullptr) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].held != nullptr) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

}  // namespace kiv
