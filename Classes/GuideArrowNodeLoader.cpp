#include "Classes/GuideArrowNodeLoader.h"

#include <new>

GuideArrowNodeLoader* GuideArrowNodeLoader::loader() {
    auto* made = new (std::nothrow) GuideArrowNodeLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

GuideArrowNode* GuideArrowNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return GuideArrowNode::create(); }
