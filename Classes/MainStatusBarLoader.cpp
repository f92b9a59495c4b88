#include "Classes/MainStatusBarLoader.h"

#include <new>

MainStatusBarLoader* MainStatusBarLoader::loader() {
    auto* made = new (std::nothrow) MainStatusBarLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

MainStatusBar* MainStatusBarLoader::createNode(engine::Node*, engine::LayoutReader*) { return MainStatusBar::create(); }
