#include "Classes/BadgeNodeLoader.h"

#include <new>

BadgeNodeLoader* BadgeNodeLoader::loader() {
    auto* made = new (std::nothrow) BadgeNodeLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

BadgeNode* BadgeNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return BadgeNode::create(); }
