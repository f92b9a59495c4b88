/*
 * Checks a page that shows a web address below a titled header: the font of the title, the web
 * view's address, size and visibility, the menu, and the way back. show() creates the page, makes
 * it the current screen and runs one frame, so a test starts while the intro is still playing and
 * has to run more frames to get past it. The screens it can return to are small layouts whose root
 * carries the layout's own name, which is how a test recognises them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Chat/ChatBar.h"
#include "Classes/Informations/InfoLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TTFConfig.h"
#include "engine/ui/WebView.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;

constexpr const char* kPage = "https://127.0.0.1:8443/static/production/help/shop.html";
// Serves both as the layout path the page returns to and as the name of that layout's root node.
constexpr const char* kBackTo = "ShopCCB/ShopMenuLayer";

class InfoLayerTest : public kivtest::ScreenFixture {
protected:
    InfoLayerTest() {
        for (const std::string& target : {std::string(kBackTo), std::string(LayoutNames::HomeLayer)}) {
            kivtest::writeFile(harness.resourcePath(), "ccb/" + target + ".layout",
                               R"({"format": 1, "root": {"class": "Node", "name": ")" + target + R"("}})");
        }
    }

    // An empty backTo makes the page return home. The result is null, with nothing shown, if the
    // page could not be created.
    static InfoLayer* show(const std::string& title, const std::string& backTo = kBackTo) {
        InfoLayer* page = InfoLayer::create(kPage, title, backTo);
        if (page == nullptr) return nullptr;
        kiv::transitionTo(page);
        testing::step();
        return page;
    }
    static engine::Label* headerTitle(InfoLayer* page) {
        return dynamic_cast<engine::Label*>(testing::findByMember(testing::findByMember(page, "titleHeader"), "titleLabel"));
    }
};

TEST_F(InfoLayerTest, ATitleOfMoreThanThirtyBytesUsesTheSmallerHeaderFont) {
    struct Case {
        std::string title;
        float fontSize;
    };
    // The limit counts bytes, not characters. Kana take three bytes each in UTF-8, so it falls
    // between ten and eleven of them, and exactly 30 bytes still get the large font.
    const std::vector<Case> cases = {
        {"あいうえおかきくけこ", 32},    // 10 kana, 30 bytes
        {"あいうえおかきくけこさ", 24},  // 11 kana, 33 bytes
        {"Terms", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        InfoLayer* page = show(c.title);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getTitle(), c.title);
        EXPECT_EQ(headerTitle(page)->getString(), c.title);
        EXPECT_FLOAT_EQ(headerTitle(page)->getTTFConfig().fontSize, c.fontSize);
    }
}

TEST_F(InfoLayerTest, TheWebViewLoadsTheAddressAndStaysHiddenUntilTheIntroHasPlayed) {
    InfoLayer* page = show("ヘルプ");
    ASSERT_NE(page, nullptr);
    engine::WebView* view = page->getWebView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getURL(), kPage);
    // A margin of 10 on each side of the 600 by 830 area; the position checked below, (300, 415),
    // is the middle of that area.
    EXPECT_EQ(view->getContentSize(), engine::Size(600 - 20, 830 - 20));
    EXPECT_EQ(view->getParent(), testing::findByMember(page, "webViewLayer"));
    EXPECT_EQ(view->getPosition(), engine::Vec2(300, 415));
    EXPECT_FALSE(view->isVisible());
    // Long enough for the intro to end, which is when the view appears.
    testing::runFor(0.25f);
    EXPECT_TRUE(view->isVisible());
}

TEST_F(InfoLayerTest, ThePageOffersNoChatAndItsMenuMovesAfterItsOutro) {
    InfoLayer* page = show("ヘルプ");
    ASSERT_NE(page, nullptr);
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(page, "mainMenu"));
    ASSERT_NE(menu, nullptr);
    // The menu plays this page's outro before it moves on, so the page must be registered with it.
    EXPECT_EQ(menu->getOutroDoer(), page);
    EXPECT_TRUE(menu->isSelectedMenuEnabled());
    auto* toggle = dynamic_cast<engine::MenuItem*>(testing::findByMember(menu->getChatBar(), "toggleButton"));
    EXPECT_FALSE(toggle->isEnabled());
}

TEST_F(InfoLayerTest, BackHidesThePageAndReturnsWhereItCameFromOrHome) {
    for (const std::string& backTo : {std::string(kBackTo), std::string()}) {
        SCOPED_TRACE(backTo);
        InfoLayer* page = show("ヘルプ", backTo);
        ASSERT_NE(page, nullptr);
        // The intro must be over first: a view that is still hidden could not show that the back
        // button hides it.
        testing::runFor(0.25f);
        ASSERT_TRUE(page->getWebView()->isVisible());
        ASSERT_TRUE(testing::tap(testing::findByMember(testing::findByMember(page, "titleHeader"), "backButton")));
        // One frame after the tap the outro is still running, yet the web view must already be
        // gone.
        testing::step();
        EXPECT_FALSE(page->getWebView()->isVisible());
        testing::runFor(0.25f);
        EXPECT_NE(testing::findByName(backTo.empty() ? LayoutNames::HomeLayer : backTo), nullptr);
    }
    // One sound for each of the two rounds.
    EXPECT_EQ(soundsPlayed("se/se_no.mp3"), 2u);
}

}  // namespace
