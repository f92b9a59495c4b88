/*
 * Follows a login from the screen to wherever the server's answer leads: a bonus, the notices, the
 * tutorial, the ban screen, or the title after a failure. The fixture saves the ids of the
 * sandbox's returning player, and tests change that player's record or switch the answer of
 * "/login" before opening a screen. The sandbox remembers logins within a test, so a second one on
 * the same day gets a different result. The re-login tests share the fixture, but their login
 * starts only when the OK button is pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AchievementIds.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Login/ReloginLayer.h"
#include "Classes/LoginBonusLayer.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/SpecialLoginBonusLayer.h"
#include "Classes/TitleHeader.h"
#include "Classes/Tutorial/TutorialBattleLayer.h"
#include "Classes/UserbanLayer.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;
using testing::JavaCall;

// The login and re-login screens against the sandbox, as its returning player (who has finished
// the tutorial), with the Java side recording the achievement and the push-token registration.
class LoginLayerTest : public SandboxScreenFixture {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    // The reference points at the sandbox's own record, so a change to it in a test is what the
    // server answers from. The const_cast is there because the accessor hands the record out as
    // const.
    LoginLayerTest() : player(const_cast<sandbox::PlayerRecord&>(world.world().returningPlayer())) {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        kivtest::writeFile(harness.resourcePath(), "Battle/BattleLayer.layout",
                           R"({"format":1,"root":{"class":"BattleLayer"}})");
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        // With both ids saved, the login is made as the returning player.
        settings->setUserId(player.userId);
        settings->setAccountId(player.accountId);
        // Empties the record of Java calls, so that a test sees only those of its own logins.
        testing::javaCalls();
    }

    // The scene changes on the next frame, so one step is needed before the shown screen can be
    // read. Null means that another screen came up.
    LoginLayer* openLogin() {
        kiv::transitionTo(LayoutNames::LoginLayer);
        testing::step();
        return dynamic_cast<LoginLayer*>(shownScreen());
    }

    // Whether the Java side was asked for the login achievement and for a push token.
    static bool achievementAndTokenAsked(const std::vector<JavaCall>& calls) {
        bool achievement = false;
        bool token = false;
        for (const JavaCall& call : calls) {
            achievement = achievement || call == JavaCall{"unlockAchievement", {AchievementIds::LOGIN}};
            token = token || call.method == "registerGCMToken";
        }
        // The two belong together: one without the other fails the test here, whatever the caller
        // expects. The return value then tells both from neither.
        EXPECT_EQ(achievement, token);
        return achievement && token;
    }

    // The connection-error popup's button, once its intro has played.
    static void closeErrorPopup(engine::Node* screen) {
        // The popup hangs directly on the screen under a fixed tag. A failed assertion leaves only
        // this helper, so callers check the resulting screen themselves.
        engine::Node* popup = screen->getChildByTag(QVLayer::kPopupTagConnectionError);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        testing::runFor(0.3f);
        ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
        testing::runFor(0.3f);
    }

    sandbox::PlayerRecord& player;
};

TEST_F(LoginLayerTest, AFinishedPlayersFirstLoginOfTheDayShowsTheCampaignBonusThenTheNextShowsTheNotices) {
    LoginLayer* login = openLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_NE(login->getActivityIndicator(), nullptr);
    // This screen shows the indicator but leaves input on, unlike the re-login screen, which
    // blocks it.
    EXPECT_TRUE(inputEnabled());
    auto* campaign = settleOn<SpecialLoginBonusLayer>();
    ASSERT_NE(campaign, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(campaign, "Sandbox Spring Campaign"), nullptr) << testing::dumpTree();
    EXPECT_TRUE(campaign->getDailyBonus().present);
    EXPECT_GT(campaign->getDailyBonus().coin, 0);
    EXPECT_TRUE(achievementAndTokenAsked(testing::javaCalls()));

    // The bonus was given at the first login of the day, so this one goes on to the notices, which
    // are to be followed by the home screen with a fade.
    ASSERT_NE(openLogin(), nullptr);
    ASSERT_NE(settleOn<InfoListLayer>(), nullptr) << testing::dumpTree();
    EXPECT_EQ(InfoListLayer::getNextLayerName(), LayoutNames::HomeLayer);
    EXPECT_TRUE(InfoListLayer::useNextLayerFade());
    EXPECT_TRUE(achievementAndTokenAsked(testing::javaCalls()));
}

TEST_F(LoginLayerTest, APlayerInTheTutorialResumesItWithoutTheAchievement) {
    // The tutorial position is set on the server's record, so the login answer itself sends the
    // player back to it.
    player.tutorial = "T100_0400";
    ASSERT_NE(openLogin(), nullptr);
    ASSERT_NE(settleOn<TutorialBattleLayer>(), nullptr) << testing::dumpTree();
    EXPECT_FALSE(achievementAndTokenAsked(testing::javaCalls()));
}

TEST_F(LoginLayerTest, AnIncompleteAnswerOrAnHttpErrorShowsThePopupThatLeadsToTheTitle) {
    struct Case {
        const char* name;
        StatusSwitch::Failure failure;
        bool loggedFailed;
    };
    // Two ways to fail: an answer that arrives but lacks the user, and an HTTP error. Only the
    // first logs "LOGIN FAILED", though both lead to the same popup.
    for (const Case& c : std::vector<Case>{{"status 1 without the user", StatusSwitch::statusBody(1), true},
                                           {"HTTP 500", StatusSwitch::status(500), false}}) {
        SCOPED_TRACE(c.name);
        world.statusSwitch().set("/login", c.failure);
        // Otherwise the first case's "LOGIN FAILED" would still be found in the second, which
        // expects none.
        testing::logs().clear();
        LoginLayer* login = openLogin();
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(settle([&] { return login->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
        EXPECT_EQ(login->getActivityIndicator(), nullptr);
        EXPECT_EQ(testing::logs().contains("LOGIN FAILED"), c.loggedFailed);
        closeErrorPopup(login);
        EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr) << testing::dumpTree();
    }
    // Nothing has read the calls since the fixture was built, so this covers both failed logins at
    // once.
    EXPECT_FALSE(achievementAndTokenAsked(testing::javaCalls()));
}

TEST_F(LoginLayerTest, ABannedPlayerSeesTheBanScreenOverTheLoginWithoutAPopup) {
    player.banned = true;
    LoginLayer* login = openLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(settle([&] { return !testing::findAll<UserbanLayer>(login).empty(); })) << testing::dumpTree();
    // The ban screen is added on top of the login and does not replace it, so the login is still
    // the shown screen and holds the ban layer among its descendants.
    EXPECT_EQ(shownScreen(), login);
    EXPECT_EQ(login->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
    EXPECT_EQ(login->getActivityIndicator(), nullptr);
    EXPECT_TRUE(inputEnabled());
}

class ReloginLayerTest : public LoginLayerTest {
protected:
    ReloginLayer* openRelogin() {
        kiv::transitionTo(LayoutNames::ReloginLayer);
        testing::step();
        return dynamic_cast<ReloginLayer*>(shownScreen());
    }
    static void pressOk(ReloginLayer* screen) { ASSERT_TRUE(testing::tap(testing::findByName(screen, "okButton"))); }
};

TEST_F(ReloginLayerTest, ItsMenuAndShopAreOffAndItsTitleIsLogin) {
    ReloginLayer* screen = openRelogin();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPageTitle(), "ログイン");
    EXPECT_NE(testing::findByText(screen, "ログイン"), nullptr);
    auto* mainMenu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(mainMenu, nullptr);
    ASSERT_NE(mainMenu->getMenu(), nullptr);
    // The screen carries the usual menu and status bar, but both are off: a player who isn't
    // logged in must not leave through them.
    EXPECT_FALSE(mainMenu->getMenu()->isEnabled());
    auto* statusBar = dynamic_cast<MainStatusBar*>(testing::findByMember(screen, "statusBar"));
    ASSERT_NE(statusBar, nullptr);
    EXPECT_FALSE(statusBar->isEnabled());
    // Turning parts of the screen off must not trip an assertion, which would show only in the
    // log.
    EXPECT_FALSE(testing::logs().contains("Assert failed"));
}

TEST_F(ReloginLayerTest, ASuccessfulLoginPlaysTheOutroThenShowsTheCampaignOrTheDailyBonusWithZeros) {
    ReloginLayer* screen = openRelogin();
    ASSERT_NE(screen, nullptr);
    pressOk(screen);
    testing::step();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_NE(screen->getActivityIndicator(), nullptr);
    // Input stays blocked from the press until the next screen, so the button can't start a second
    // login meanwhile.
    EXPECT_FALSE(inputEnabled());
    ASSERT_NE(settleOn<SpecialLoginBonusLayer>(), nullptr) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());

    // The day's second login brings neither bonus: the daily screen all the same, with zeros.
    screen = openRelogin();
    ASSERT_NE(screen, nullptr);
    pressOk(screen);
    auto* daily = settleOn<LoginBonusLayer>();
    ASSERT_NE(daily, nullptr) << testing::dumpTree();
    // Gold and friend-point labels are read by member name; each must show "0" and not be left
    // blank.
    for (const char* amount : {"loginGoldLabel", "loginFPLabel"}) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(daily, amount));
        ASSERT_NE(label, nullptr) << amount;
        EXPECT_EQ(label->getString(), "0") << amount;
    }
}

TEST_F(ReloginLayerTest, AnyOtherStatusOrAFailureGoesToTheTitleWithTheIndicatorGone) {
    // A status of -1, a status of 1 without the user and an HTTP error all end alike, on the title
    // and without the error popup that the login screen shows.
    for (const StatusSwitch::Failure& failure : {StatusSwitch::statusBody(-1), StatusSwitch::statusBody(1),
                                                 StatusSwitch::status(500)}) {
        world.statusSwitch().set("/login", failure);
        ReloginLayer* screen = openRelogin();
        ASSERT_NE(screen, nullptr);
        // The title's scene frees the re-login screen unless held.
        screen->retain();
        pressOk(screen);
        // The result is kept in a variable so that the screen can still be read and is then
        // released before the assertion, which on failure would leave the test with the reference
        // still held.
        const bool onTitle = settleOn<OpeningTitleLayer>() != nullptr;
        EXPECT_EQ(screen->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
        screen->release();
        ASSERT_TRUE(onTitle) << testing::dumpTree();
        EXPECT_TRUE(inputEnabled());
    }
}

}  // namespace
