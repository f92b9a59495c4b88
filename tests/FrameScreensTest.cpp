/*
 * Covers the ban screen and the connection error screen, both of which lead back to the title. The
 * screens are built from their layouts, put into the fixture's scene by show() and left by tapping
 * buttons found by their text. The two differ in how they leave: the ban screen plays an outro
 * with input off, while the connection error screen switches at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ConnectionErrorLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/PageUrls.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UserbanLayer.h"
#include "engine/platform/Application.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;

class FrameScreensTest : public kivtest::ScreenFixture {
protected:
    // Returns null when the layout gives no node of type T; nothing is added to the scene then,
    // and the caller has to check.
    template <class T>
    T* show(const char* layoutName) {
        auto* screen = dynamic_cast<T*>(kiv::createNodeFromCCB(layoutName));
        if (screen != nullptr) scene->addChild(screen);
        testing::step();
        return screen;
    }
    static bool titleShown() { return dynamic_cast<OpeningTitleLayer*>(shownScreen()) != nullptr; }
};

TEST_F(FrameScreensTest, TheBanScreenShowsTheStoredUserId) {
    struct Case {
        int userId;
        const char* shown;
    };
    // The id is padded with spaces to nine characters: 12345 gets four in front, 123456789 gets
    // none. An id of 0 counts as unknown.
    const std::vector<Case> cases = {
        {12345, "ID：    12345"},
        {123456789, "ID：123456789"},
        {0, "ID：UNKNOW"},
    };
    for (const Case& c : cases) {
        kiv::SaveDataManager::getInstance()->setUserId(c.userId);
        // The account id is set to something quite different, so showing it in place of the user
        // id would fail the comparison.
        kiv::SaveDataManager::getInstance()->setAccountId("account-of-the-banned");
        engine::Node* screen = kiv::createNodeFromCCB(LayoutNames::UserbanLayer);
        ASSERT_NE(dynamic_cast<UserbanLayer*>(screen), nullptr);
        engine::Node* idText = testing::findByMember(screen, "idText");
        ASSERT_NE(idText, nullptr);
        EXPECT_EQ(idText->getTestText(), c.shown) << c.userId;
    }
}

TEST_F(FrameScreensTest, TheBanScreensOkPlaysItsOutroThenGoesToTheTitle) {
    auto* screen = show<UserbanLayer>(LayoutNames::UserbanLayer);
    ASSERT_NE(screen, nullptr);

    ASSERT_TRUE(testing::tap(testing::findByText(screen, "OK")));
    testing::step();

    EXPECT_EQ(soundsPlayed("se/se_no.mp3"), 1u);
    EXPECT_FALSE(inputEnabled());
    // Together the two waits bracket the outro: after 0.2 the screen must still be up, and after
    // 0.4 the title must have replaced it.
    testing::runFor(0.2f);
    EXPECT_EQ(shownScreen(), screen);
    testing::runFor(0.2f);
    EXPECT_TRUE(titleShown()) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
}

TEST_F(FrameScreensTest, TheBanScreensSupportButtonOpensTheSupportForm) {
    auto* screen = show<UserbanLayer>(LayoutNames::UserbanLayer);
    ASSERT_NE(screen, nullptr);

    ASSERT_TRUE(testing::tap(testing::findByText(screen, "お問い合わせ")));
    testing::step();

    EXPECT_EQ(soundsPlayed("se/se_no.mp3"), 1u);
    // Comparing the whole list also proves that the form was opened exactly once.
    EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs(), std::vector<std::string>{PageUrls::SUPPORT_FORM_BASE});
    EXPECT_EQ(shownScreen(), screen);
}

TEST_F(FrameScreensTest, ClosingTheConnectionErrorScreenGoesStraightToTheTitle) {
    auto* screen = show<ConnectionErrorLayer>(LayoutNames::ConnectionErrorLayer);
    ASSERT_NE(screen, nullptr);

    ASSERT_TRUE(testing::tap(testing::findByText(screen, "タイトルへ")));
    testing::step();

    EXPECT_EQ(soundsPlayed("se/se_no.mp3"), 1u);
    // Input is already on after a single step, as there is no outro to wait for.
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(titleShown()) << testing::dumpTree();
}

}  // namespace
