#include "Classes/ActivityIndicatorLoader.h"

#include <new>

ActivityIndicatorLoader* ActivityIndicatorLoader::loader() {
    auto* made = new (std::nothrow) ActivityIndicatorLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

ActivityIndicator* ActivityIndicatorLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return ActivityIndicator::create();
}
