/*
 * Taps a carousel banner that carries both an application link and a web address, and checks which
 * of the two is opened. The Java side's answer to isAppInstalled decides: the link when the
 * application is there, the address when it is not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Home/HomeBannerCellNode.h"
#include "Classes/Home/HomeBannerTableView.h"
#include "engine/platform/Application.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "tests/Home/BannerFixture.h"
#include "tests/ScreenFixture.h"
#include "tests/jvm/AndroidSide.h"

namespace {

namespace testing = engine::testing;

constexpr const char* kApp = "kiv-lobi://open";
constexpr const char* kAddress = "https://example.com/lobi";

// The Android side answers whether the application a banner links to is installed.
class HomeBannerAppLinkTest : public android_side::AndroidSideTest {
protected:
    // The base SetUp comes first because the later steps use its harness. Opened addresses are
    // cleared last, so the list a test gets back holds only its own tap's.
    void SetUp() override {
        AndroidSideTest::SetUp();
        kivtest::ScreenFixture::startScreens(harness);
        kivtest::prepareCarouselScreen(harness.resourcePath());
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        engine::Application::getInstance()->clearOpenedURLs();
    }

    static std::vector<std::string> tapAppLink() {
        kivtest::CarouselScreen* screen = kivtest::showCarouselScreen();
        // A fatal assertion can't be used in a function that returns a value, so the null case is
        // reported and then left by hand.
        EXPECT_NE(screen, nullptr);
        if (screen == nullptr) return {};
        screen->carousel->setBanners({kivtest::banner("banners/b0.png", "", kApp, kAddress)});
        testing::runFor(1);
        // The point is given within the carousel, and a tap takes world coordinates.
        testing::tap(screen->carousel->convertToWorldSpace(engine::Vec2(320, 70)));
        testing::runFor(0.3f);
        return engine::Application::getInstance()->getOpenedURLs();
    }
};

TEST_F(HomeBannerAppLinkTest, AnInstalledApplicationIsOpenedInsteadOfTheAddress) {
    testing::setJavaAnswer("isAppInstalled", "true");
    EXPECT_EQ(tapAppLink(), std::vector<std::string>{kApp});
    // Other calls may be recorded as well, so the whole list is searched for the question about
    // exactly this link.
    bool asked = false;
    for (const testing::JavaCall& call : testing::javaCalls()) {
        asked = asked || (call.method == "isAppInstalled" && call.args == std::vector<std::string>{kApp});
    }
    EXPECT_TRUE(asked);
}

TEST_F(HomeBannerAppLinkTest, AMissingApplicationOpensTheBannersAddress) {
    testing::setJavaAnswer("isAppInstalled", "false");
    EXPECT_EQ(tapAppLink(), std::vector<std::string>{kAddress});
}

}  // namespace
