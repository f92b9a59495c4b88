#include "engine/base/DeferredRelease.h"

#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace {

struct ReleaseQueue {
    std::vector<Ref*> pending;
    bool draining = false;
};

// Never destroyed, so that containers released during static destruction still find it.
ReleaseQueue& queue() {
    static ReleaseQueue& instance = *new ReleaseQueue;
    return instance;
}

}  // namespace

void DeferredRelease::release(Ref* object) {
    if (object == nullptr) return;
    ReleaseQueue& releases = queue();
    releases.pending.push_back(object);
    if (releases.draining) return;
    releases.draining = true;
    while (!releases.pending.empty()) {
        Ref* next = releases.pending.back();
        releases.pending.pop_back();
        next->release();
    }
    releases.draining = false;
}

}  // namespace engine
