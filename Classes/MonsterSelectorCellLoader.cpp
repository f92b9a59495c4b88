/*
 * Creates the selector cell loader without throwing, giving null when memory runs out, and hands
 * it to the autorelease pool.
 */
#include "Classes/MonsterSelectorCellLoader.h"

#include <new>

MonsterSelectorCellLoader* MonsterSelectorCellLoader::loader() {
    auto* made = new (std::nothrow) MonsterSelectorCellLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

MonsterSelectorCell* MonsterSelectorCellLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterSelectorCell::create();
}
