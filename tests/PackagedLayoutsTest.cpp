#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/testing/Captures.h"
#include "tests/PackagedResources.h"
#include "tests/ScreenFixture.h"
#include "tests/TouchableNames.h"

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
// layout name or a name its class sets. The layout's root is left out: a screen is known by its
// class, and a cell's root is named in its own layout. Each layout runs in the scene, where its
// nodes register their listeners.
TEST_F(PackagedLayoutsTest, EveryTouchableNodeOfEveryLayoutCarriesAName) {
    std::vector<std::string> unnamed;
    std::size_t touchable = 0;
    for (const std::string& name : layoutNames()) {
        engine::Node* root = load(name);
        if (root == nullptr) continue;
        scene->addChild(root);
        touchable += kivtest::touchableCount(root);
        for (const std::string& path : kivtest::unnamedTouchables(root)) unnamed.push_back(name + ": " + path);
        root->removeFromParent();
    }
    EXPECT_GT(touchable, 100u);
    EXPECT_EQ(unnamed, std::vector<std::string>{});
}

}  // namespace
