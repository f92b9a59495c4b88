#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/PopupLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/PackagedResources.h"
#include "tests/ScreenFixture.h"

namespace {

namespace fs = std::filesystem;
namespace testing = engine::testing;

class PackagedLayoutsTest : public kivtest::ScreenFixture {
protected:
    // Every packaged layout by its name (its path under ccb/ without the extension).
    static std::vector<std::string> layoutNames() {
        const fs::path root = kivtest::packagedResourcesPath() / "ccb";
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".layout") continue;
            names.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The tutorial's folder is read through the tutorial's own library, as the game reads it.
    static engine::Node* load(const std::string& name) {
        const bool tutorial = name.rfind("tutorial/", 0) == 0;
        return tutorial ? TutorialManager::sharedManager()->loadCCB(name, nullptr) : kiv::createNodeFromCCB(name);
    }

    // A node a tap is meant for: one with a touch listener of its own (buttons, controls, edit
    // boxes, scroll views, layers that handle touches) or a menu item. A menu hands its touches to
    // its items, which carry the names; a popup shown over the screen swallows the touches that
    // miss its buttons.
    static bool isTouchable(engine::Node* node) {
        if (dynamic_cast<engine::MenuItem*>(node) != nullptr) return true;
        if (dynamic_cast<engine::Menu*>(node) != nullptr || dynamic_cast<PopupLayer*>(node) != nullptr) return false;
        return director()->getEventDispatcher()->hasTouchListenerFor(node);
    }

    // The node's class and the names of its ancestors up to the layout's root, for a failure.
    static std::string describe(engine::Node* node, const engine::Node* root) {
        std::string path = typeid(*node).name();
        for (engine::Node* up = node->getParent(); up != nullptr && up != root; up = up->getParent()) {
            const std::string& name = !up->getLayoutMemberName().empty() ? up->getLayoutMemberName() : up->getLayoutName();
            path = (name.empty() ? std::string(typeid(*up).name()) : name) + " > " + path;
        }
        return path;
    }

    static bool isNamed(const engine::Node* node) {
        return !node->getLayoutMemberName().empty() || !node->getLayoutName().empty() || !node->getName().empty();
    }
};

// Every packaged layout is read by the loader of its class, which finds every member it binds.
TEST_F(PackagedLayoutsTest, EveryLayoutLoadsAndProvidesTheMembersItsClassBinds) {
    const std::vector<std::string> names = layoutNames();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        testing::logs().clear();
        EXPECT_NE(load(name), nullptr);
        EXPECT_EQ(testing::logs().count("Assert failed"), 0u);
    }
    EXPECT_FALSE(names.empty());
}

// A script taps by name, so every node of a layout that takes a tap carries one: its member, its
// layout name or a name its class sets. The layout's root is the screen (or the cell, named where
// its owner puts it). Each layout runs in the scene, where its nodes register their listeners.
TEST_F(PackagedLayoutsTest, EveryTouchableNodeOfEveryLayoutCarriesAName) {
    std::vector<std::string> unnamed;
    std::size_t touchable = 0;
    for (const std::string& name : layoutNames()) {
        engine::Node* root = load(name);
        if (root == nullptr) continue;
        scene->addChild(root);
        for (engine::Node* node : engine::testing::allNodes(root)) {
            if (node == root || !isTouchable(node)) continue;
            ++touchable;
            if (!isNamed(node)) unnamed.push_back(name + ": " + describe(node, root));
        }
        root->removeFromParent();
    }
    EXPECT_GT(touchable, 100u);
    EXPECT_EQ(unnamed, std::vector<std::string>{});
}

}  // namespace
