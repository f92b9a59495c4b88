/*
 * Drives the campaign and the daily login bonus screens and checks what they show and where their
 * OK button leads. A test fills a screen through its update method, then either reads its nodes by
 * member name straight away or shows it, presses OK and runs frames until the next screen is up.
 * The path goes from the campaign to the daily bonus if there is one, then to the notice list;
 * right after the tutorial the daily bonus leads home instead. Master data and the notice list's
 * loaded flag outlive a single test, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/LoginBonusData.h"
#include "Classes/API/SpecialLoginBonusData.h"
#include "Classes/Home/SpecialLoginBonusCell.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/LoginBonusLayer.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/SpecialLoginBonusLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/MasterDataLoading.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"
#include "tests/support/SignedInFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;

// Seconds to run after pressing OK until the scene change has begun. A fade may still be under way
// at that point, which shown() allows for.
constexpr float kOutro = 0.25f;

// The notice list these screens lead to asks a loopback game server.
class LoginBonusLayerTest : public testsupport::SignedInFixture {
protected:
    // Units 12 and 30 get the names that the row tests expect, while 77 is given none here. The
    // empty notice list lets InfoListLayer complete its fetch when a test ends up there.
    LoginBonusLayerTest() : SignedInFixture(7400, "acct-bonus", "sess-bonus") {
        scene = kivtest::ScreenFixture::startScreens(harness);
        server.on("/informations", testsupport::SigningGameServer::Signing::AccountAndSession,
                  {200, R"({"status": 1, "informations": []})"});
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        kivtest::changeKind(12, [](kiv::KivMasterData& kind) { kind.name = "Sprout"; });
        kivtest::changeKind(30, [](kiv::KivMasterData& kind) { kind.name = "Ember"; });
        // The flag is static, so it is reset before and after each test to keep the tests
        // independent of their order.
        InfoListLayer::resetLoadedFlag();
    }
    ~LoginBonusLayerTest() override {
        // Drops the kinds changed in the constructor, which would otherwise stay in the static
        // container for whatever test runs next.
        kiv::KivMasterDataManager::masters.clear();
        InfoListLayer::resetLoadedFlag();
    }

    // Returns null if the layout's root is of another class, hence the ASSERT_NE in the tests that
    // go on to fill the screen.
    static SpecialLoginBonusLayer* special() {
        return dynamic_cast<SpecialLoginBonusLayer*>(kiv::createNodeFromCCB(LayoutNames::SpecialLoginBonusLayer));
    }
    // A campaign that is present but grants nothing: it has no rows until a test sets an amount or
    // a unit.
    static HomeApi::SpecialLoginBonusData campaign() {
        HomeApi::SpecialLoginBonusData data;
        data.present = true;
        data.title = "Spring campaign";
        data.period = "2024-03-01 ~ 2024-03-31";
        return data;
    }
    // The amounts are gold, then friend points: the daily screen reached from a campaign shows 300
    // in loginGoldLabel and 20 in loginFPLabel.
    static HomeApi::LoginBonusData daily(bool present) { return {present, 300, 20}; }

    // The rows added to the base, in order, with their descriptions and heights.
    static std::vector<SpecialLoginBonusCell*> rows(SpecialLoginBonusLayer* screen) {
        return testing::findAll<SpecialLoginBonusCell>(testing::findByMember(screen, "loginBase"));
    }
    // The cast is not checked, so the member must exist below root and be a label.
    static std::string text(engine::Node* root, const char* member) {
        return dynamic_cast<engine::Label*>(testing::findByMember(root, member))->getString();
    }
    static engine::Node* shownScreen() { return kivtest::ScreenFixture::shownScreen(); }
    // Shows the screen, presses its OK button and lets its outro play.
    static void showAndPressOk(engine::Node* screen) {
        // The frame run after this makes the screen the current one, so that the tap can reach its
        // button. A failed ASSERT_TRUE leaves only this helper and not the test, so the callers
        // still check which screen came up.
        kiv::transitionTo(screen);
        testing::step();
        ASSERT_TRUE(testing::tap(testing::findByName(screen, "okButton")));
        testing::runFor(kOutro);
    }
    // The screen shown, by class, once the frame's scene change has happened.
    template <class T>
    static T* shown() {
        // During a fade the running scene is the transition itself, and the new screen is the
        // first child of its incoming scene. Without one, the fixture's shown screen is taken. The
        // result is null if that screen is not a T.
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
        engine::Node* root = fade != nullptr ? fade->getInScene()->getChildren().front() : shownScreen();
        return dynamic_cast<T*>(root);
    }

    // The scene the harness started with. As long as it is still the running scene, no scene
    // change has taken place.
    QVScene* scene = nullptr;
};

TEST_F(LoginBonusLayerTest, TheCampaignRowsFollowTheRewardsInTheirFixedOrder) {
    // startY is the position of the first row; descriptions and icons hold one entry for each
    // expected row.
    struct Case {
        const char* name;
        int vc, coin, friendPoint, material;
        std::vector<int> units;
        std::vector<std::string> descriptions;
        std::vector<bool> icons;
        float startY;
    };
    // Material never gets a row, so four amounts give three rows. A repeated unit is listed once,
    // at its first place: 12, 12, 30 gives two rows. A unit without a name still takes up a row,
    // with an empty text.
    const std::vector<Case> cases = {
        {"one currency", 0, 1000, 0, 0, {}, {"ゴールドx1000"}, {true}, 260},
        {"stones and gold", 3, 500, 0, 0, {}, {"レアストーンx3", "ゴールドx500"}, {true, true}, 300},
        {"four currencies", 1, 2, 3, 4, {}, {"レアストーンx1", "ゴールドx2", "友情ポイントx3"}, {true, true, true}, 380},
        {"repeated units", 0, 0, 0, 0, {12, 12, 30}, {"Sprout", "Ember"}, {false, false}, 300},
        {"an unknown unit", 0, 0, 0, 0, {77}, {""}, {false}, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialLoginBonusLayer* screen = special();
        ASSERT_NE(screen, nullptr);
        HomeApi::SpecialLoginBonusData data = campaign();
        data.vc = c.vc;
        data.coin = c.coin;
        data.friendPoint = c.friendPoint;
        data.material = c.material;
        data.kivIds = c.units;
        screen->updateSpecialLoginBonusData(data, daily(false));
        const std::vector<SpecialLoginBonusCell*> cells = rows(screen);
        ASSERT_EQ(cells.size(), c.descriptions.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(text(cells[i], "label"), c.descriptions[i]);
            engine::Node* icon = testing::findByMember(cells[i], "icon");
            EXPECT_EQ(icon->isVisible(), c.icons[i]);
            // A currency row shows its icon and starts its text at 84; a unit row hides the icon
            // and the text moves left to 40.
            EXPECT_FLOAT_EQ(testing::findByMember(cells[i], "label")->getPositionX(), c.icons[i] ? 84 : 40);
            // Rows are 80 apart going down, so three rows stand at 380, 300 and 220 and two at 300
            // and 220. A single row sits midway between those two, at 260.
            EXPECT_FLOAT_EQ(cells[i]->getPositionY(), c.startY - 80 * static_cast<float>(i));
            EXPECT_FLOAT_EQ(cells[i]->getPositionX(), 280);
            // The anchor is the middle of the top edge, so the y checked above is the top of the
            // row.
            EXPECT_EQ(cells[i]->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
        }
        EXPECT_EQ(text(screen, "timeLabel"), "2024-03-01 ~ 2024-03-31");
        EXPECT_EQ(text(testing::findByMember(screen, "titleHeader"), "titleLabel"), "Spring campaign");
        // A scene change asked for by the update would take effect in this frame, so the check has
        // to come after it.
        testing::step();
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);  // a campaign with rows stays
    }
}

TEST_F(LoginBonusLayerTest, ThreeRowsUseTheLargeBaseAndMoveTheBaseDownAndThePeriodUp) {
    // baseY, timeY and titleY are the expected heights of the base, the period and the title.
    struct Case {
        const char* name;
        int rows;
        std::string largeImage, smallImage, expectedBase;
        float baseY, timeY, titleY;
    };
    // The heights 520 and 400 matter: they decide where the title goes in the two campaign cases
    // below.
    kivtest::writeFile(harness.resourcePath(), "ccb/campaign/large.png", kivtest::pngHeader(560, 520));
    kivtest::writeFile(harness.resourcePath(), "ccb/campaign/small.png", kivtest::pngHeader(560, 400));
    // A third row lowers the base from 620 to 580 and raises the period from 380 to 460. The
    // title's first term is the base image's height less 58, as in 520 - 58 = 462 and 400 - 58 =
    // 342; the second is half the title's own height. A campaign image that is not on disk leaves
    // the layout's base in place.
    const std::vector<Case> cases = {
        {"three, default large", 3, "", "", "special_login_base_3.png", 580, 460, 442 + 40},
        {"three, campaign large", 3, "campaign/large.png", "", "campaign/large.png", 580, 460, 462 + 40},
        {"two, campaign small", 2, "", "campaign/small.png", "campaign/small.png", 620, 380, 342 + 40},
        {"two, layout base", 2, "", "campaign/missing.png", "special_login_base.png", 620, 380, 362 + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialLoginBonusLayer* screen = special();
        ASSERT_NE(screen, nullptr);
        HomeApi::SpecialLoginBonusData data = campaign();
        data.vc = 1;
        data.coin = 2;
        // Stones and gold already make two rows, so friend points alone decide whether there is a
        // third.
        data.friendPoint = c.rows == 3 ? 3 : 0;
        data.largeBaseImagePath = c.largeImage;
        data.smallBaseImagePath = c.smallImage;
        screen->updateSpecialLoginBonusData(data, daily(false));
        auto* base = dynamic_cast<engine::Sprite*>(testing::findByMember(screen, "loginBase"));
        const std::string path = base->getTexture()->getPath();
        // Only the end is compared, because the texture's path may have directories in front. The
        // path must be at least as long as the expected name, or substr throws.
        EXPECT_EQ(path.substr(path.size() - c.expectedBase.size()), c.expectedBase);
        EXPECT_FLOAT_EQ(base->getPositionY(), c.baseY);
        EXPECT_FLOAT_EQ(testing::findByMember(screen, "timeLabel")->getPositionY(), c.timeY);
        EXPECT_FLOAT_EQ(testing::findByMember(screen, "loginTitle")->getPositionY(), c.titleY);
    }
}

TEST_F(LoginBonusLayerTest, TheCampaignsTitleImageReplacesTheLayoutsAndSetsItsHeight) {
    // The height is odd because an even one would give the same position with or without rounding.
    kivtest::writeFile(harness.resourcePath(), "ccb/campaign/title.png", kivtest::pngHeader(300, 101));
    SpecialLoginBonusLayer* screen = special();
    ASSERT_NE(screen, nullptr);
    HomeApi::SpecialLoginBonusData data = campaign();
    // One row keeps the small base of the layout, which is where the 362 below comes from.
    data.coin = 5;
    data.titleImagePath = "campaign/title.png";
    screen->updateSpecialLoginBonusData(data, daily(false));
    engine::Node* title = testing::findByMember(screen, "loginTitle");
    EXPECT_EQ(title->getContentSize(), engine::Size(300, 101));
    EXPECT_FLOAT_EQ(title->getPositionY(), 362 + 50);  // the half height's fraction dropped
}

TEST_F(LoginBonusLayerTest, BothScreensSwitchTheMenuAndTheShopOffAndShowTheirExplanation) {
    for (const char* layout : {LayoutNames::SpecialLoginBonusLayer, LayoutNames::LoginBonusLayer}) {
        SCOPED_TRACE(layout);
        // The screens are neither filled nor shown here, so these states must hold as soon as the
        // layout has been loaded.
        engine::Node* screen = kiv::createNodeFromCCB(layout);
        ASSERT_NE(screen, nullptr);
        auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
        auto* bar = dynamic_cast<MainStatusBar*>(testing::findByMember(screen, "mainStatusBar"));
        EXPECT_FALSE(menu->getMenu()->isEnabled());
        EXPECT_FALSE(bar->isEnabled());
        EXPECT_TRUE(testing::findByMember(screen, "explainLabel")->isVisible());
    }
    EXPECT_EQ(text(testing::findByMember(kiv::createNodeFromCCB(LayoutNames::LoginBonusLayer), "titleHeader"),
                   "titleLabel"),
              "ログインボーナス");
    // This is the layout's own header; a campaign's title takes its place only once the data has
    // been set.
    EXPECT_EQ(text(testing::findByMember(special(), "titleHeader"), "titleLabel"), "特別ログインボーナス");
}

TEST_F(LoginBonusLayerTest, TheDailyBonusPutsEachIconRightAfterItsNumber) {
    auto* screen = dynamic_cast<LoginBonusLayer*>(kiv::createNodeFromCCB(LayoutNames::LoginBonusLayer));
    ASSERT_NE(screen, nullptr);
    // Zero gold is still written out as "0", and its icon is still placed by the width of that
    // digit.
    screen->updateLoginBonusDataWithCoinAndFriendPoint(0, 1234);
    EXPECT_EQ(text(screen, "loginGoldLabel"), "0");
    EXPECT_EQ(text(screen, "loginFPLabel"), "1234");
    engine::Node* goldLabel = testing::findByMember(screen, "loginGoldLabel");
    engine::Node* fpLabel = testing::findByMember(screen, "loginFPLabel");
    EXPECT_FLOAT_EQ(testing::findByMember(screen, "loginGoldSprite")->getPositionX(), 220 + 20);  // "0" at 40
    // Computed from the label instead of fixed numbers, so it holds for whatever width the four
    // digits take.
    EXPECT_FLOAT_EQ(testing::findByMember(screen, "loginFPSprite")->getPositionX(),
                    fpLabel->getPositionX() + fpLabel->getContentSize().width);
    EXPECT_FLOAT_EQ(goldLabel->getContentSize().width, 20);
}

TEST_F(LoginBonusLayerTest, TheCampaignGoesOnToTheDailyBonusWhenThereIsOneElseToTheNoticeList) {
    for (bool withDaily : {true, false}) {
        SCOPED_TRACE(withDaily ? "with a daily bonus" : "without");
        SpecialLoginBonusLayer* screen = special();
        ASSERT_NE(screen, nullptr);
        HomeApi::SpecialLoginBonusData data = campaign();
        // Gives the campaign a row; without one it would ask for the next screen before OK is
        // pressed.
        data.coin = 5;
        screen->updateSpecialLoginBonusData(data, daily(withDaily));
        showAndPressOk(screen);
        if (withDaily) {
            auto* next = shown<LoginBonusLayer>();
            ASSERT_NE(next, nullptr) << testing::dumpTree();
            EXPECT_EQ(text(next, "loginGoldLabel"), "300");
            EXPECT_EQ(text(next, "loginFPLabel"), "20");
        } else {
            ASSERT_NE(shown<InfoListLayer>(), nullptr) << testing::dumpTree();
            // The next layer's name and fade are static on InfoListLayer, so they can be read
            // without the instance.
            EXPECT_EQ(InfoListLayer::getNextLayerName(), LayoutNames::HomeLayer);
            EXPECT_TRUE(InfoListLayer::useNextLayerFade());
        }
    }
    // One press in each of the two rounds, and each press sounds once.
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 2u);
}

TEST_F(LoginBonusLayerTest, ACampaignWithoutRowsAsksForTheNextScreenButTheCallersMoveWins) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "granting nothing" : "absent");
        SpecialLoginBonusLayer* screen = special();
        ASSERT_NE(screen, nullptr);
        // Both rounds leave the campaign without rows: one is present with every amount at zero,
        // the other is not present at all.
        HomeApi::SpecialLoginBonusData data = campaign();
        data.present = present;
        screen->updateSpecialLoginBonusData(data, daily(true));
        // Both moves are asked for before a frame runs and the later one replaces the earlier, so
        // the order of these two calls decides what is shown.
        kiv::transitionTo(screen);  // the login routing shows the screen it filled
        testing::step();
        EXPECT_EQ(shownScreen(), screen);
        EXPECT_TRUE(rows(screen).empty());
        // The screen left standing still works: its OK button goes on to the daily bonus passed to
        // the update.
        ASSERT_TRUE(testing::tap(testing::findByName(screen, "okButton")));
        testing::runFor(kOutro);
        EXPECT_NE(shown<LoginBonusLayer>(), nullptr);
    }
}

TEST_F(LoginBonusLayerTest, RightAfterTheTutorialTheDailyBonusGoesHomeAndEndsTheTutorialsController) {
    // Home read through the shared library, not the tutorial's.
    kivtest::writeFile(harness.resourcePath(), std::string("ccb/") + LayoutNames::HomeLayer + ".layout",
                       R"({"format": 1, "root": {"class": "Node", "name": "regular home"}})");
    // Creates the tutorial's controller. That it exists is what sends the screen straight home;
    // without it, as in the next test, the same press leads to the notice list.
    TutorialManager::sharedManager();
    auto* screen = dynamic_cast<LoginBonusLayer*>(kiv::createNodeFromCCB(LayoutNames::LoginBonusLayer));
    ASSERT_NE(screen, nullptr);
    showAndPressOk(screen);
    EXPECT_NE(testing::findByName("regular home"), nullptr) << testing::dumpTree();
    // The controller has to be gone once home is reached, or later screens would still behave as
    // if the tutorial had just ended.
    EXPECT_FALSE(TutorialManager::isSharedManagerExist());
}

TEST_F(LoginBonusLayerTest, TheDailyBonusGoesOnToTheNoticeListOnItsWayHome) {
    auto* screen = dynamic_cast<LoginBonusLayer*>(kiv::createNodeFromCCB(LayoutNames::LoginBonusLayer));
    ASSERT_NE(screen, nullptr);
    // The screen was given no amounts; its OK button works without them.
    showAndPressOk(screen);
    ASSERT_NE(shown<InfoListLayer>(), nullptr) << testing::dumpTree();
    EXPECT_EQ(InfoListLayer::getNextLayerName(), LayoutNames::HomeLayer);
}

}  // namespace
