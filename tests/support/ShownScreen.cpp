/*
 * Tells which screen is up by comparing the run-time class of the running scene's first child with
 * the class named in the layout file's root. A scene without children is recognised by its layout
 * name instead, as there is no node to compare.
 */
#include "tests/support/ShownScreen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "Classes/QVScene.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Director.h"
#include "engine/json/Json.h"
#include "engine/platform/FileUtils.h"

namespace testsupport {
namespace {

std::string demangled(const char* name) {
    int status = 0;
    // typeid gives the mangled name, such as "7QVScene" for QVScene. The result is allocated with
    // malloc, so it is copied before being freed; freeing null is harmless.
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const std::string result = status == 0 && readable != nullptr ? readable : name;
    std::free(readable);
    return result;
}

// The class the layout file's root names, or "" when the file is missing or unreadable.
std::string rootClassOf(const std::string& layoutName) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile("ccb/" + layoutName + ".layout");
    engine::Dictionary* layout = engine::json::parseDictionary(text);
    engine::Dictionary* root = layout != nullptr ? layout->getDictionary("root") : nullptr;
    return root != nullptr ? root->stringValue("class") : "";
}

}  // namespace

engine::Node* shownScreen() {
    auto* running = dynamic_cast<QVScene*>(engine::Director::getInstance()->getRunningScene());
    if (running == nullptr || running->getChildrenCount() == 0) return nullptr;
    return running->getChildren()[0];
}

bool showsMissingLayout(const std::string& layoutName) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running != nullptr && running->getChildrenCount() == 0 && running->getLayoutName() == layoutName;
}

bool showsLayout(const std::string& layoutName) {
    // Comes first because the empty scene has no child, which the next check would report as not
    // shown.
    if (showsMissingLayout(layoutName)) return true;
    engine::Node* screen = shownScreen();
    if (screen == nullptr) return false;
    const std::string rootClass = rootClassOf(layoutName);
    // typeid looks at the object's actual class, so a class derived from the named one does not
    // match.
    return !rootClass.empty() && demangled(typeid(*screen).name()) == rootClass;
}

}  // namespace testsupport
