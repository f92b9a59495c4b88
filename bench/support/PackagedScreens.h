#pragma once

// The screens a move by layout name reaches today, found rather than listed: every packaged
// layout (under resources/ccb) whose root class the loader registry switches on, that no other
// layout includes as a part, and whose root, read, is a layer of the window's size. Main thread,
// with the packaged layouts on the search paths and the loaders registered.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/json/Json.h"
#include "tests/PackagedResources.h"

namespace bench {

struct PackagedLayout {
    std::string name;       // its path under ccb/, without the extension
    std::string rootClass;  // empty when the root is an include
    std::vector<std::string> includes;
};

inline void collectIncludes(engine::Dictionary* node, std::vector<std::string>& includes) {
    if (node == nullptr) return;
    if (const std::string include = node->stringValue("include"); !include.empty()) includes.push_back(include);
    if (engine::Array* children = node->getArray("children")) {
        for (engine::Ref* child : *children) collectIncludes(dynamic_cast<engine::Dictionary*>(child), includes);
    }
}

inline std::vector<PackagedLayout> packagedLayouts() {
    namespace fs = std::filesystem;
    const fs::path root = kivtest::packagedResourcesPath() / "ccb";
    std::vector<PackagedLayout> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".layout") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        engine::Dictionary* document = engine::json::parseDictionary(text.str());
        engine::Dictionary* top = document != nullptr ? document->getDictionary("root") : nullptr;
        PackagedLayout layout{fs::relative(entry.path(), root).replace_extension().generic_string(),
                              top != nullptr ? top->stringValue("class") : std::string(), {}};
        collectIncludes(top, layout.includes);
        layouts.push_back(std::move(layout));
    }
    std::sort(layouts.begin(), layouts.end(),
              [](const PackagedLayout& a, const PackagedLayout& b) { return a.name < b.name; });
    return layouts;
}

inline bool readsAsWholeWindowLayer(const std::string& layoutName) {
    engine::Node* root = kiv::createNodeFromCCB(layoutName);
    if (dynamic_cast<engine::Layer*>(root) == nullptr) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return root->getContentSize().width == window.width && root->getContentSize().height == window.height;
}

inline std::vector<std::string> packagedScreenNames() {
    const std::vector<PackagedLayout> layouts = packagedLayouts();
    std::set<std::string> parts;
    for (const PackagedLayout& layout : layouts) parts.insert(layout.includes.begin(), layout.includes.end());
    const auto& registry = kiv::loaderRegistry();
    std::vector<std::string> screens;
    for (const PackagedLayout& layout : layouts) {
        const auto loader = registry.find(layout.rootClass);
        if (loader == registry.end() || !loader->second || parts.count(layout.name) > 0) continue;
        if (readsAsWholeWindowLayer(layout.name)) screens.push_back(layout.name);
    }
    return screens;
}

}  // namespace bench
