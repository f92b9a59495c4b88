/*
 * Plays the screens after the tutorial's battle, from the result through the home and its menu to
 * the chat window, and checks what each does to the step, the cached player and the sandbox
 * server. The result and home tests enter a screen by its step id, tap as a player would, and then
 * read the shown screen, the manager's current id and the steps the server has recorded. The menu
 * and chat tests load their layers through the manager and add them to the fixture's scene
 * instead. Logs and played sounds pile up during a test, so checks on one action either clear the
 * log first or compare counts taken before and after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/BattleResult/DungeonLevelUpInfoLayer.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/Chat/ChatLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivScene.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/Tutorial/TutorialChatLayer.h"
#include "Classes/Tutorial/TutorialDungeonEarnLayer.h"
#include "Classes/Tutorial/TutorialGuildJoinLayer.h"
#include "Classes/Tutorial/TutorialHomeLayer.h"
#include "Classes/Tutorial/TutorialMainMenuLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/LogView.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "sandbox/GuildRecord.h"
#include "tests/PlayedSounds.h"
#include "tests/TestResourceFiles.h"
#include "tests/sandbox/SandboxScreenFixture.h"
#include "tests/support/Held.h"

namespace {

namespace testing = engine::testing;

constexpr const char* kYes = "se/se_yes.mp3";
constexpr const char* kNo = "se/se_no.mp3";
constexpr const char* kLevelUpJingle = "se/jingle_levelup_user.mp3";

// The tutorial's result, home, menu and chat screens as the step controller shows them, for a
// signed-in player of the sandbox, whose game server hears the reported steps.
class TutorialResultHomeTest : public sandboxtest::SandboxScreenFixture {
protected:
    // The sign-in runs in the initialiser because the reference must be bound to the server's
    // record before a test body starts. The sound files hold placeholder text, since the checks
    // look at which paths were played and not at what is heard.
    TutorialResultHomeTest() : record(signInAs("Learner")) {
        for (const char* sound : {kYes, kLevelUpJingle}) kivtest::writeFile(harness.resourcePath(), sound, "sound");
    }

    static TutorialManager* manager() { return TutorialManager::sharedManager(); }

    // The step's screen, one frame after the controller replaced the scene with it.
    template <class Screen>
    static Screen* showStep(const char* id) {
        // The replaced scene is shown from the next frame on, hence the single step before the
        // screen is read. The cast gives null when another type of screen came up, so callers test
        // the result before they use it.
        manager()->replaceSceneToTutorial(id);
        testing::step();
        return dynamic_cast<Screen*>(shownScreen());
    }
    // The sandbox's game server has heard the step.
    bool reported(const std::string& id) {
        // Waits for the server instead of reading it at once, as the report arrives some time
        // after the step was set. A step heard at any earlier point of the same test satisfies it
        // too.
        return settle([&] { return std::count(record.tutorialSteps.begin(), record.tutorialSteps.end(), id) > 0; });
    }
    // Counts the moves to a step by their log lines. Callers that want the moves of one action
    // clear the log just before it.
    static std::size_t stepsSet(const std::string& id) { return testing::logs().count("tutorialId:" + id); }
    // A missing label gives a marker text with the member's name instead of null, so the
    // comparison fails with a message that says which label was absent.
    static std::string text(engine::Node* root, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    static DungeonLevelUpInfoLayer* popup(engine::Node* screen) {
        return dynamic_cast<DungeonLevelUpInfoLayer*>(testing::findByMember(screen, "dungeonLevelUpInfoLayer"));
    }
    static MainStatusBar* statusBar(engine::Node* screen) {
        return dynamic_cast<MainStatusBar*>(testing::findByMember(screen, "mainStatusBar"));
    }
    static bool popupOpens(engine::Node* screen) {
        return testing::runUntil([&] { return popup(screen)->isVisible(); }, 4);
    }
    // The centre of the node's box in world space, running or not.
    static engine::Vec2 centreOf(engine::Node* node) {
        // The centre is given in the node's own space, whose origin is the corner of its box: a
        // size of 100 by 40 gives (50, 20), which the node then converts to world space.
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // Later plays overwrite earlier ones, so a test that enters the result twice gets the id of
    // the latest jingle. It is -1 when the jingle was not played.
    static int jingleId() {
        int id = -1;
        for (const auto& call : testing::audio().callsTo("play2d")) {
            if (call.path == kLevelUpJingle) id = call.audioId;
        }
        return id;
    }
    static bool stopped(int audioId) {
        const auto stops = testing::audio().callsTo("stop");
        return std::any_of(stops.begin(), stops.end(), [&](const auto& call) { return call.audioId == audioId; });
    }

    // The server's side of the player, apart from the cached Player the screens work on. Comparing
    // the two shows which changes stay on the client.
    sandbox::PlayerRecord& record;
};

// --- The result ---------------------------------------------------------------------------------

TEST_F(TutorialResultHomeTest, TheResultShowsItsFixedFiguresAndEveryEntryRewardsTheCachedPlayerAgain) {
    // The starting values differ from the expected ones, so that each reward shows up as a change:
    // level 1 must become 2, and a stamina of 3 out of 20 must become 31 out of 31.
    Player* me = DataManager::sharedDataManager()->getPlayer();
    me->setCoin(1000);
    me->setMaterial(7);
    me->setLv(1);
    me->setStaminaMax(20);
    me->setStaminaLastUpdatedValue(3);
    const int serverCoin = record.coin;

    auto* screen = showStep<TutorialDungeonEarnLayer>("T100_2000");
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    engine::Node* figures = testing::findByMember(screen, "resultNode");
    EXPECT_TRUE(figures->isVisible());
    EXPECT_EQ(text(screen, "areaNameLabel"), "冒険の心得");
    EXPECT_EQ(text(screen, "stageNameLabel"), "はじまりの地");
    EXPECT_EQ(text(figures, "coinLabel"), "500");
    EXPECT_EQ(text(figures, "expLabel"), "50");
    EXPECT_EQ(text(figures, "materialLabel"), "50");
    EXPECT_FALSE(testing::findByMember(statusBar(screen), "shopButton")->isVisible());
    // The level before is 0 although the cached player was set to level 1: the result brings its
    // own figures and does not take them from the player.
    EXPECT_EQ(screen->getResult().beforeLv, 0);
    EXPECT_EQ(screen->getResult().afterLv, 2);
    EXPECT_DOUBLE_EQ(screen->getResult().afterXp, 80.0);

    // 1000 + 500 coins and 7 + 50 material, the same amounts as the labels show.
    EXPECT_EQ(me->getCoin(), 1500);
    EXPECT_EQ(me->getMaterial(), 57);
    EXPECT_EQ(me->getLv(), 2);
    EXPECT_EQ(me->getStaminaMax(), 31);
    EXPECT_EQ(me->getStamina(), 31);
    EXPECT_EQ(me->getStaminaLastUpdatedAt(), static_cast<int>(engine::clock::nowUnixSeconds()));
    // Loaded, the screen moves the step on.
    EXPECT_EQ(manager()->getTutorialId(), "T100_2010");
    // Both ids have to reach the server, even though the first was current only until the screen
    // had loaded.
    EXPECT_TRUE(reported("T100_2000"));
    EXPECT_TRUE(reported("T100_2010"));

    // A resumed tutorial enters it again: the cached player gains again, the server's does not.
    ASSERT_NE(showStep<TutorialDungeonEarnLayer>("T100_2000"), nullptr);
    // The second entry adds the same amounts to the first one's totals: 1500 + 500 and 57 + 50.
    EXPECT_EQ(me->getCoin(), 2000);
    EXPECT_EQ(me->getMaterial(), 107);
    // The condition is never met, so this just lets time pass, in which a late change of the
    // server's coins would still arrive.
    settle([] { return false; }, 0.2);
    EXPECT_EQ(record.coin, serverCoin);
}

TEST_F(TutorialResultHomeTest, TheBarRunsFullToOneLevelUpOfRowsOneOverZeroAndFillsTheStaminaTo31Of31) {
    auto* screen = showStep<TutorialDungeonEarnLayer>("T100_2000");
    ASSERT_NE(screen, nullptr);
    // The popup comes up at the end of the bar's run, so the figures below are read only after it
    // is visible.
    ASSERT_TRUE(popupOpens(screen));

    EXPECT_NEAR(screen->getExpBar()->getPercentage(), 100.0, 0.01);
    EXPECT_EQ(screen->getLevelUpCounter(), 2);
    DungeonLevelUpInfoLayer* levelUp = popup(screen);
    EXPECT_EQ(text(levelUp, "levelUpDescriptionLabel"), "1");
    EXPECT_EQ(text(levelUp, "staminaMaxUpLabel"), "31");
    EXPECT_EQ(text(levelUp, "deckCostUpLabel"), "21");
    // Row 1 gives no stones.
    EXPECT_FALSE(testing::findByMember(levelUp, "hexStoneLabel")->getParent()->isVisible());

    MainStatusBar* bar = statusBar(screen);
    EXPECT_EQ(text(bar, "staminaLabel"), "31/31");
    EXPECT_FLOAT_EQ(bar->getStaminaProgressBar()->getPercentage(), 100);
    EXPECT_EQ(text(bar, "lvLabel"), "2");
    EXPECT_FALSE(testing::findByMember(screen, "nextButton")->isVisible());
}

TEST_F(TutorialResultHomeTest, ThePopupsOkAndTheNextButtonLeadOnceToTheGuildJoinStep) {
    struct Case {
        const char* what;
        bool byOk;
    };
    for (const Case c : {Case{"popup OK", true}, Case{"next button", false}}) {
        SCOPED_TRACE(c.what);
        auto* screen = showStep<TutorialDungeonEarnLayer>("T100_2000");
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(popupOpens(screen));
        // Cleared once the popup is up, so that the count of steps further down covers the two
        // taps and not the entry to the result.
        testing::logs().clear();
        engine::Node* button = testing::findByName(popup(screen), "okButton");
        if (!c.byOk) {
            // The button the regular screen shows once its count is over.
            button = testing::findByMember(screen, "nextButton");
            // Made visible by hand, because it is still hidden while the popup is open.
            button->setVisible(true);
        }
        // Two taps in one frame, before the scene goes: the step is set once.
        const engine::Vec2 finger = director()->convertToUI(centreOf(button));
        // The touches go straight into the dispatcher's queue, so the one step below delivers both
        // taps while the result screen is still there. Stepping between them could let the first
        // tap's scene change take the button away before the second.
        for (int tap = 0; tap < 2; ++tap) {
            director()->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::BEGAN, 0, finger);
            director()->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::ENDED, 0, finger);
        }
        testing::step();
        // The jingle must end with the popup's OK. The next button's pass makes no claim about it.
        if (c.byOk) {
            EXPECT_TRUE(stopped(jingleId()));
        }

        EXPECT_NE(settleOn<TutorialGuildJoinLayer>(), nullptr) << testing::dumpTree();
        EXPECT_EQ(stepsSet("T200_0100"), 1u);
        EXPECT_TRUE(reported("T200_0100"));
    }
}

// --- The home -----------------------------------------------------------------------------------

TEST_F(TutorialResultHomeTest, TheHomeIsQuietUnderItsStepOverlayAndATapAtItsStepMovesToTheGuildJoin) {
    // Both cases show the home at "T200_0001" and tap the same guide panel. The overlay goes away
    // in either case, while the move to the guild join depends on the step that is current at the
    // time of the tap.
    struct Case {
        const char* step;
        bool movesOn;
    };
    for (const Case c : {Case{"T200_0001", true}, Case{"T200_0150", false}}) {
        SCOPED_TRACE(c.step);
        // Held: the move to the guild join lets the home go.
        testsupport::Held<TutorialHomeLayer> home(showStep<TutorialHomeLayer>("T200_0001"));
        ASSERT_NE(home.get(), nullptr) << testing::dumpTree();
        // Held as well, because the tap takes the overlay out of the home and its parent is read
        // after that.
        testsupport::Held<engine::Node> overlay(home->getStepOverlay());
        ASSERT_NE(overlay.get(), nullptr);
        EXPECT_EQ(overlay->getLayoutName(), "T200_0001");
        EXPECT_EQ(overlay->getParent(), home.get());
        EXPECT_EQ(overlay->getLocalZOrder(), QVLayer::kTopmostZOrder);

        MainMenuLayer* menu = home->getMainMenu();
        ASSERT_NE(dynamic_cast<TutorialMainMenuLayer*>(menu), nullptr);
        // Walks the menu's entries by their enum values, both ends included. The value is printed
        // on failure to tell which entry was enabled.
        for (int entry = MainMenuLayer::Home; entry <= MainMenuLayer::Others; ++entry) {
            EXPECT_FALSE(menu->getMenuItem(static_cast<MainMenuLayer::MenuName>(entry))->isEnabled()) << entry;
        }
        EXPECT_FALSE(menu->getMenuItem(MainMenuLayer::Dungeon)->isStickySelected());
        auto* chatToggle = dynamic_cast<engine::MenuItem*>(testing::findByMember(menu->getChatBar(), "toggleButton"));
        EXPECT_FALSE(chatToggle->isEnabled());
        // The regular home's entry shows the guild panel's indicator while it asks for the guild.
        EXPECT_EQ(home->getSmallActivityIndicator(), nullptr);

        // Changes the id alone and leaves the home on screen, so the tap meets a current step
        // other than the one the overlay was made for.
        if (!c.movesOn) manager()->setTutorialId(c.step);
        testing::logs().clear();
        const std::size_t yesBefore = kivtest::soundsPlayed(kYes);
        ASSERT_TRUE(testing::tap(testing::findByName(overlay.get(), "homeGuidePanel")));
        testing::step();
        EXPECT_EQ(kivtest::soundsPlayed(kYes), yesBefore + 1);
        EXPECT_EQ(overlay->getParent(), nullptr);
        EXPECT_EQ(home->getStepOverlay(), nullptr);
        if (c.movesOn) {
            EXPECT_NE(settleOn<TutorialGuildJoinLayer>(), nullptr);
            EXPECT_TRUE(reported("T200_0100"));
        } else {
            // Gives an unwanted scene change half a second to happen before the home is checked to
            // be still shown.
            testing::runFor(0.5f);
            EXPECT_EQ(shownScreen(), home.get());
            EXPECT_EQ(manager()->getTutorialId(), c.step);
            EXPECT_EQ(stepsSet("T200_0100"), 0u);
        }
    }
}

TEST_F(TutorialResultHomeTest, TheHomesButtonsOnlyRefuseOrDoNothingAndLeaveTheOverlayAndTheStep) {
    auto* home = showStep<TutorialHomeLayer>("T200_0001");
    ASSERT_NE(home, nullptr);
    struct Case {
        const char* node;
        std::size_t refusals;
    };
    const std::vector<Case> tapped = {{"infoButton", 1}, {"presentButton", 1}, {"teamInfoFrame", 1}, {"battleButton", 0}};
    for (const Case& c : tapped) {
        SCOPED_TRACE(c.node);
        engine::Node* button = testing::findByName(home, c.node);
        // Some of these nodes may be known to the home by member name and not by node name, so the
        // second search is the fallback.
        if (button == nullptr) button = testing::findByMember(home, c.node);
        const std::size_t noBefore = kivtest::soundsPlayed(kNo);
        ASSERT_TRUE(testing::tap(button));
        testing::runFor(0.3f);
        EXPECT_EQ(kivtest::soundsPlayed(kNo), noBefore + c.refusals);
        // Counted over the whole test and not as a difference: no tap so far, nor showing the
        // home, may have played the confirming sound.
        EXPECT_EQ(kivtest::soundsPlayed(kYes), 0u);
        EXPECT_EQ(shownScreen(), home);
        EXPECT_NE(home->getStepOverlay(), nullptr);
        EXPECT_EQ(manager()->getTutorialId(), "T200_0001");
    }
    // Handlers a layout may bind by name.
    const std::vector<Case> bound = {{"onRankingPushed", 1}, {"onTeamMemberPushed", 0}, {"onNewChallengerPushed", 0}};
    // These are called directly through the selector the layout loader would ask for, without a
    // tap and with no sender. The handler is checked first, as an empty one cannot be called.
    for (const Case& c : bound) {
        SCOPED_TRACE(c.node);
        const auto handler = home->onResolveCCBCCMenuItemSelector(home, c.node);
        ASSERT_TRUE(static_cast<bool>(handler));
        const std::size_t noBefore = kivtest::soundsPlayed(kNo);
        handler(nullptr);
        EXPECT_EQ(kivtest::soundsPlayed(kNo), noBefore + c.refusals);
    }
    // A scene replaced by one of the handlers would be shown only in a later frame, so some frames
    // run before the screen is compared.
    testing::runFor(0.3f);
    EXPECT_EQ(shownScreen(), home);
}

// --- The menu -----------------------------------------------------------------------------------

TEST_F(TutorialResultHomeTest, TheMenusGachaEntryMovesOnlyTheGachaStepOnAndNoEntryLeavesTheScreen) {
    struct Case {
        const char* entry;
        const char* step;
        const char* stepAfter;
    };
    // Only the gacha entry at "T300_0020" changes the step. The same entry at "T300_0030" or
    // "T200_0001" and the other entries at "T300_0020" must leave it as it is.
    const std::vector<Case> cases = {
        {"gachaMenuItem", "T300_0020", "T300_0030"}, {"gachaMenuItem", "T300_0030", "T300_0030"},
        {"gachaMenuItem", "T200_0001", "T200_0001"}, {"friendMenuItem", "T300_0020", "T300_0020"},
        {"monsterMenuItem", "T300_0020", "T300_0020"}, {"othersMenuItem", "T300_0020", "T300_0020"},
    };
    engine::Scene* running = director()->getRunningScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " at " + c.step);
        auto* menu = dynamic_cast<TutorialMainMenuLayer*>(manager()->loadCCB("MainMenuLayer", nullptr));
        ASSERT_NE(menu, nullptr);
        // Every entry live, the current one too.
        menu->setSelectedMenuEnabled(true);
        scene->addChild(menu);
        testing::step();
        manager()->setTutorialId(c.step);
        // Cleared after the step is set by hand, so that this setting is not counted as the
        // menu's.
        testing::logs().clear();

        ASSERT_TRUE(testing::tap(testing::findByMember(menu, c.entry)));
        testing::runFor(0.5f);
        EXPECT_EQ(manager()->getTutorialId(), c.stepAfter);
        // One setting where the step changes, as from "T300_0020" to "T300_0030", and none where
        // it stays. Setting the current step again would therefore count as a failure if it is
        // logged.
        EXPECT_EQ(stepsSet(c.stepAfter), std::string(c.step) != c.stepAfter ? 1u : 0u);
        EXPECT_EQ(director()->getRunningScene(), running);
        // Taken out before the next pass, so that each tap meets its own menu and not one left
        // over from the pass before.
        menu->removeFromParent();
    }
    EXPECT_TRUE(reported("T300_0030"));
}

// --- The chat window ----------------------------------------------------------------------------

TEST_F(TutorialResultHomeTest, TheTutorialsChatWindowStaysInertAndTheChatServerSeesNothingUnlikeTheRegularOne) {
    // A guild member, whose regular chat window brings the chat client up.
    const sandbox::GuildRecord& guild = world.world().createGuild(record, "Quiet Hall", engine::clock::nowUnixSeconds());
    // The guild exists on the server by now, but the cached player has to be given its team id
    // separately.
    DataManager::sharedDataManager()->getPlayer()->team->setTeamId(guild.teamId);

    auto* window = dynamic_cast<TutorialChatLayer*>(manager()->loadCCB("Chat/ChatLayer", nullptr));
    ASSERT_NE(window, nullptr);
    scene->addChild(window);
    // Leaves time for a connection to the chat server to be made, so that the count of 0 clients
    // below means something.
    settle([] { return false; }, 0.5);
    // Its children never entered the scene: tapping them where they stand does nothing.
    for (const char* member : {"activityButton", "guildButton", "messagesButton", "sendButton"}) {
        testing::tap(centreOf(testing::findByMember(window, member)));
        testing::step();
    }
    settle([] { return false; }, 0.5);
    EXPECT_EQ(window->getTextBox(), nullptr);
    EXPECT_TRUE(window->getContainer()->getChildren().empty());
    EXPECT_EQ(kivtest::soundsPlayed(kYes), 0u);
    EXPECT_FALSE(director()->getEventDispatcher()->listensToTouches(window));
    EXPECT_EQ(world.chat().socket().clientCount(), 0);

    window->removeFromParent();
    // The counter-check: the same player with the regular window does connect. That shows the 0
    // clients before came from the tutorial's window and not from a player or server unable to
    // chat.
    auto* regular = dynamic_cast<ChatLayer*>(kiv::createNodeFromCCB("Chat/ChatLayer"));
    ASSERT_NE(regular, nullptr);
    scene->addChild(regular);
    EXPECT_TRUE(settle([&] { return world.chat().socket().clientCount() == 1; }));
}

}  // namespace
