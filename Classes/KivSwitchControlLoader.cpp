#include "Classes/KivSwitchControlLoader.h"

#include <new>

KivSwitchControlLoader* KivSwitchControlLoader::loader() {
    auto* made = new (std::nothrow) KivSwitchControlLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

KivSwitchControl* KivSwitchControlLoader::createNode(engine::Node*, engine::LayoutReader*) { return KivSwitchControl::create(); }
