#include "engine/actions/RemoveSelf.h"

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) { return engine::create<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    Node* target = getTarget();
    if (target == nullptr) return;
    // Removal may release the last references; the node must outlive its own removal call.
    target->retain();
    target->removeFromParentAndCleanup(cleanup_);
    target->release();
}

}  // namespace engine
