#include "Classes/TitleHeaderLoader.h"

#include <new>

TitleHeaderLoader* TitleHeaderLoader::loader() {
    auto* made = new (std::nothrow) TitleHeaderLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

TitleHeader* TitleHeaderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TitleHeader::create(); }
