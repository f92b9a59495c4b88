/*
 * Implements the reference count and a fixed table of hooks that each dying object is passed to;
 * slots fill from the front and are never emptied.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThread.h"

namespace engine {
namespace {

constexpr std::size_t kMaxHooks = 8;
std::array<std::atomic<RefDestructionHook>, kMaxHooks> destructionHooks{};

}  // namespace

void addRefDestructionHook(RefDestructionHook hook) {
    for (auto& slot : destructionHooks) {
        RefDestructionHook current = slot.load();
        if (current == hook) return;
        if (current == nullptr) {
            RefDestructionHook expected = nullptr;
            // A failed exchange leaves the slot's actual value in expected, so losing a race to
            // the same hook still counts as registered.
            if (slot.compare_exchange_strong(expected, hook) || expected == hook) return;
        }
    }
    assert(false && "too many Ref destruction hooks");
}

Ref::~Ref() {
    for (auto& slot : destructionHooks) {
        RefDestructionHook hook = slot.load();
        // No hook can follow the first empty slot.
        if (hook == nullptr) break;
        // The derived parts are already destroyed here; only the Ref part remains.
        hook(this);
    }
}

void Ref::retain() {
    ENGINE_ASSERT_MAIN_THREAD();
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    ENGINE_ASSERT_MAIN_THREAD();
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

}  // namespace engine
