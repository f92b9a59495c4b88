/*
 * Names the screen on show and prints it when it changes. The screen is the first child of the
 * running scene, and root finds it afresh on each call, so update and current agree on what is
 * shown. Only update keeps state, the address of the last root it printed.
 */
#include "host/ScreenReporter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"

const engine::Node* ScreenReporter::root() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a fade the running scene is the transition itself, so the incoming scene stands in
    // for it.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->getInScene();
    if (scene == nullptr) return nullptr;
    if (scene->getChildrenCount() == 0) return scene;
    return scene->getChildren().front();
}

namespace {

std::string className(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangler allocates the name with malloc, hence std::free as the deleter; if it fails,
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

void ScreenReporter::update() {
    const engine::Node* screen = root();
    // The comparison is by address, and a moment with no scene leaves the last root in place, so
    // the same screen is not printed again after it.
    if (screen == nullptr || screen == lastRoot_) return;
    lastRoot_ = screen;
    std::fprintf(out_, "screen: %s\n", describe(screen).c_str());
    std::fflush(out_);
}

std::string ScreenReporter::current() {
    const engine::Node* screen = root();
    return screen != nullptr ? describe(screen) : std::string();
}

bool ScreenReporter::takesInput() {
    engine::Director* director = engine::Director::getInstance();
    if (dynamic_cast<engine::TransitionFade*>(director->getRunningScene()) != nullptr) return false;
    return director->getEventDispatcher()->isEnabled();
}

std::string ScreenReporter::describe(const engine::Node* root) {
    if (!root->getLayoutName().empty()) return root->getLayoutName();
    return className(root);
}
