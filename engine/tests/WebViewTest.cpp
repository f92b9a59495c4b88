/*
 * Checks a web view's loading rules by driving frames by hand. Loads started by the program skip
 * the should-start hook, while navigation coming from the page must pass it; in both cases the URL
 * changes at once and the finish callback follows in a later frame. The fixture's two callbacks
 * append to `asked` and `finished`, and the tests compare these lists after stepping frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WebViewNavigation.h"
#include "engine/ui/WebView.h"

namespace {

using engine::WebView;
namespace testing = engine::testing;

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        view = WebView::create();
        scene->addChild(view);
        view->setOnShouldStartLoading([this](WebView* sender, const std::string& url) {
            EXPECT_EQ(sender, view);
            asked.push_back(url);
            return url.rfind("https://help.example/", 0) == 0;
        });
        view->setOnDidFinishLoading([this](WebView* sender, const std::string& url) {
            EXPECT_EQ(sender, view);
            finished.push_back(url);
        });
        testing::step();
    }

    // Declared first, so it is constructed before the other fields and destroyed after them.
    testing::Harness harness;
    engine::Scene* scene = nullptr;
    WebView* view = nullptr;
    std::vector<std::string> asked;
    std::vector<std::string> finished;
};

TEST_F(WebViewTest, LoadUrlDoesNotAskAndFinishesInTheNextFrame) {
    view->loadURL("https://other.example/start");
    EXPECT_EQ(view->getURL(), "https://other.example/start");
    EXPECT_TRUE(finished.empty());
    testing::step();
    EXPECT_EQ(finished, std::vector<std::string>{"https://other.example/start"});
    EXPECT_TRUE(asked.empty());
    testing::runFrames(3);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(WebViewTest, LoadDuringAFrameFinishesInTheFollowingFrame) {
    // With a delay of 0 the load runs inside a frame, not between two frames. That same frame must
    // not report the finish as well; the next step does.
    view->scheduleOnce([this](float) { view->loadURL("https://help.example/a"); }, 0, "load");
    ASSERT_TRUE(testing::runUntil([this] { return !view->getURL().empty(); }, 1));
    EXPECT_EQ(view->getURL(), "https://help.example/a");
    EXPECT_TRUE(finished.empty());
    testing::step();
    EXPECT_EQ(finished, std::vector<std::string>{"https://help.example/a"});
}

TEST_F(WebViewTest, PageNavigationAsksTheHookAndLoadsOnlyOnYes) {
    view->loadURL("https://help.example/index");
    testing::step();

    // A refused navigation returns false and leaves the current URL as it was, so `finished` later
    // holds no entry for it.
    EXPECT_FALSE(testing::webViewNavigate(view, "https://ads.example/"));
    EXPECT_EQ(view->getURL(), "https://help.example/index");
    EXPECT_TRUE(testing::webViewNavigate(view, "https://help.example/faq"));
    EXPECT_EQ(view->getURL(), "https://help.example/faq");
    testing::step();
    EXPECT_EQ(asked, (std::vector<std::string>{"https://ads.example/", "https://help.example/faq"}));
    EXPECT_EQ(finished, (std::vector<std::string>{"https://help.example/index", "https://help.example/faq"}));

    // Without a hook nothing can refuse, so the address turned down above now loads.
    view->setOnShouldStartLoading(nullptr);
    EXPECT_TRUE(testing::webViewNavigate(view, "https://ads.example/"));
    EXPECT_EQ(view->getURL(), "https://ads.example/");
}

TEST_F(WebViewTest, NoFinishReachesADestroyedView) {
    view->loadURL("https://help.example/a");
    // The view has to be gone before the step that would report the finish. From here on `view`
    // dangles, so the checks look at `finished` alone.
    view->removeFromParent();
    testing::drainPool();
    testing::step();
    EXPECT_TRUE(finished.empty());
}

TEST_F(WebViewTest, DrawingSettingsAreStored) {
    view->setBackgroundTransparent(true);
    view->setScalesPageToFit(true);
    EXPECT_TRUE(view->isBackgroundTransparent());
    EXPECT_TRUE(view->isScalesPageToFit());
}

}  // namespace
