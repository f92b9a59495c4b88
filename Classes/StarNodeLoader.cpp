#include "Classes/StarNodeLoader.h"

#include <new>

StarNodeLoader* StarNodeLoader::loader() {
    auto* made = new (std::nothrow) StarNodeLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

StarNode* StarNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return StarNode::create(); }
