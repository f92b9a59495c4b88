#include "Classes/KivSliderControlLoader.h"

#include <new>

KivSliderControlLoader* KivSliderControlLoader::loader() {
    auto* made = new (std::nothrow) KivSliderControlLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

KivSliderControl* KivSliderControlLoader::createNode(engine::Node*, engine::LayoutReader*) { return KivSliderControl::create(); }
