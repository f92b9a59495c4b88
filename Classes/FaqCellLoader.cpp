#include "Classes/FaqCellLoader.h"

#include <new>

FaqCellLoader* FaqCellLoader::loader() {
    auto* made = new (std::nothrow) FaqCellLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

FaqCell* FaqCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return FaqCell::create(); }
