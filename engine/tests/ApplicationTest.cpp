/*
 * Checks the process-wide Application: how openURL logs links and chooses its answer, and how
 * getInstance follows an application object the game creates itself. Every test builds a Harness
 * first and then works through getInstance, so recorded links and configured answers sit in one
 * shared object. An answer set for a scheme outranks the general one.
 */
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
    // A refused link is recorded too, so the list below holds both URLs in call order.
    EXPECT_FALSE(app->openURL("market://details"));
    EXPECT_EQ(app->getOpenedURLs(), (std::vector<std::string>{"https://example.test/help", "market://details"}));
}

TEST(ApplicationTest, ASchemesOwnAnswerHoldsForItsLinksAndTheGeneralAnswerForTheRest) {
    engine::testing::Harness harness;
    Application* app = Application::getInstance();
    app->setOpenURLAnswer(false);
    app->setOpenURLAnswer("line", true);
    app->setOpenURLAnswer("https", true);
    app->setOpenURLAnswer("twitter", false);
    struct Case {
        const char* url;
        bool opened;
    };
    // The whole scheme has to match: "lines" gets the general false although "line" is set to
    // true. The word twitter in an https host does not bring in the twitter answer.
    for (const Case& c : std::vector<Case>{{"line://msg/text/hi", true},
                                           {"twitter://post?text=hi", false},
                                           {"https://twitter.test/intent/tweet?text=hi", true},
                                           {"fb://feed", false},
                                           {"no scheme at all", false},
                                           {"lines://msg", false}}) {
        EXPECT_EQ(app->openURL(c.url), c.opened) << c.url;
    }
    // Without this, twitter's own false would still outrank the general true set next.
    app->clearOpenURLSchemeAnswers();
    app->setOpenURLAnswer(true);
    EXPECT_TRUE(app->openURL("twitter://post?text=hi"));
}

TEST(ApplicationTest, TheGamesOwnApplicationBecomesTheInstanceAndStaysItsOwn) {
    engine::testing::Harness harness;
    struct Game : Application {
        bool applicationDidFinishLaunching() override { return launched = true; }
        bool launched = false;
    };
    {
        Game game;  // owned by the game, not by the engine
        // Constructing a Game is enough to make it the instance; no call registers it.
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
