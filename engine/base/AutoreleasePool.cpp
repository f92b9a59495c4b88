#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    draining.swap(objects_);
    // The objects lie all over the heap, mostly out of the processor's caches (a screen's nodes,
    // made a frame ago): each one's count is fetched a few objects ahead of its release.
    constexpr std::size_t kFetchAhead = 8;
    for (std::size_t i = 0; i < draining.size(); ++i) {
        if (i + kFetchAhead < draining.size()) __builtin_prefetch(draining[i + kFetchAhead]);
        draining[i]->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
