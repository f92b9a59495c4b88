/*
 * Holds one retained reference to a stencil node, swapped in setStencil, which init and the
 * destructor both go through.
 */
#include "engine/ui/ClippingNode.h"

#include "engine/base/Create.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) { return engine::create<ClippingNode>(stencil); }

// Passing null drops the reference that setStencil took.
ClippingNode::~ClippingNode() { setStencil(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    if (stencil != nullptr) stencil->retain();
    if (stencil_ != nullptr) stencil_->release();
    stencil_ = stencil;
}

}  // namespace engine
