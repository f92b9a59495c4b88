#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/KivScene.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/testing/Captures.h"
#include "tests/PackagedResources.h"
#include "tests/ScreenFixture.h"

namespace {

namespace fs = std::filesystem;
namespace testing = engine::testing;

class PackagedLayoutsTest : public kivtest::ScreenFixture {};

// Every packaged layout is read by the loader of its class, which finds every member it binds;
// the tutorial's folder is read through the tutorial's own library, as the game reads it.
TEST_F(PackagedLayoutsTest, EveryLayoutLoadsAndProvidesTheMembersItsClassBinds) {
    const fs::path root = kivtest::packagedResourcesPath() / "ccb";
    std::size_t read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".layout") continue;
        const std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
        SCOPED_TRACE(name);
        testing::logs().clear();
        const bool tutorial = name.rfind("tutorial/", 0) == 0;
        engine::Node* node = tutorial ? TutorialManager::sharedManager()->loadCCB(name, nullptr)
                                      : kiv::createNodeFromCCB(name);
        EXPECT_NE(node, nullptr);
        EXPECT_EQ(testing::logs().count("Assert failed"), 0u);
        ++read;
    }
    EXPECT_GT(read, 0u);
}

}  // namespace
