#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Application;

TEST(ApplicationTest, OpenUrlRecordsEachCallAndGivesTheConfiguredAnswer) {
    engine::testing::Harness harness;
    Application* app = Application::getInstance();
    EXPECT_EQ(app->getTargetPlatform(), Application::Platform::ANDROID);
    EXPECT_TRUE(app->openURL("https://example.test/help"));
    app->setOpenURLAnswer(false);
    EXPECT_FALSE(app->openURL("market://details"));
    EXPECT_EQ(app->getOpenedURLs(), (std::vector<std::string>{"https://example.test/help", "market://details"}));
}

TEST(ApplicationTest, TheGamesOwnApplicationBecomesTheInstanceAndStaysItsOwn) {
    engine::testing::Harness harness;
    struct Game : Application {
        bool applicationDidFinishLaunching() override { return launched = true; }
        bool launched = false;
    };
    {
        Game game;  // owned by the game, not by the engine
        EXPECT_EQ(Application::getInstance(), &game);
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
        EXPECT_TRUE(game.launched);
        Application::destroyInstance();  // forgets it without deleting it
        EXPECT_NE(Application::getInstance(), &game);
        EXPECT_TRUE(game.launched);
    }
    EXPECT_NE(Application::getInstance(), nullptr);
}

}  // namespace
