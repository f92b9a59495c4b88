/*
 * Drives the adventure menu through its balloons, the first-battle guide arrow, its four buttons,
 * the help screen and the way home. A test shapes the sandbox's world or the player first, then
 * opens a menu, advances the manual clock and reads nodes by member name. The battle counts reach
 * a menu through JoinableBattleObserver, a singleton that outlives the menu that started the wait,
 * so the fixture destroys it after each test to keep counts from leaking into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/API/Dungeons.h"
#include "Classes/BadgeNode.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonBattleSelectLayer.h"
#include "Classes/Dungeon/DungeonMenuLayer.h"
#include "Classes/FaqMenuLayer.h"
#include "Classes/GuideArrowNode.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/JoinableBattleObserver.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The status switch is set and cleared under this same path; with two different spellings an
// override would stay in force for the next table row.
constexpr const char* kCountPath = "/battles/count";
// Longer than the poller's period of 15 s, in frame time.
constexpr float kPollSeconds = 40;

// The adventure menu as the returning player, against the in-process sandbox over HTTPS, on the
// manual clock and with real taps.
class DungeonMenuLayerTest : public UnitScreensFixture {
protected:
    // One cleared stage keeps the menu out of its first-battle guide, which would hide the event
    // stage balloon. The guide test empties the list to get the guide back.
    void SetUp() override {
        signInAsReturningPlayer();
        player()->clearedStageIds = {1};
    }
    // A derived destructor runs before the base's, so the poller is gone before the base fixture
    // is torn down.
    ~DungeonMenuLayerTest() override { JoinableBattleObserver::destroyInstance(); }

    // Null when the screen that opened is not the adventure menu, so callers check the result
    // before they use it.
    DungeonMenuLayer* openMenu() { return dynamic_cast<DungeonMenuLayer*>(open(LayoutNames::DungeonMenuLayer)); }

    // A menu open until the poller has answered with these counts, then a fresh menu, whose
    // balloons show them, after its balloons have risen.
    DungeonMenuLayer* openMenuAfterPoll(int count, int raidCount) {
        if (openMenu() == nullptr) return nullptr;
        const JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
        // Both counts must match in the same frame. Consecutive table rows differ in at least one
        // of them, so the preceding row's answer cannot end the wait early: going from 12 and 1 to
        // 12 and -1, only the raid count tells that the new answer is in.
        const bool polled = testing::runUntil(
            [&] { return observer->getCount() == count && observer->getRaidCount() == raidCount; }, kPollSeconds);
        // Null stands for a poll that never brought the counts as well as for a menu that did not
        // open, so the caller's single assertion covers both.
        if (!polled) return nullptr;
        DungeonMenuLayer* menu = openMenu();
        testing::runFor(DungeonMenuLayer::kBalloonSeconds);
        return menu;
    }

    // Other players found guilds until the player may join that many battles; for none, every
    // other player leaves their guild, which leaves those guilds without a leader.
    void setJoinableBattles(int count) {
        const int returningId = returning().userId;
        auto joinable = [&] {
            int hosted = 0;
            for (sandbox::GuildRecord* guild : world.world().guilds()) {
                // The condition adds 0 or 1. A guild counts when it has a leader and that leader
                // is not the returning player.
                hosted += guild->leaderUserId != 0 && guild->leaderUserId != returningId;
            }
            return hosted;
        };
        if (count == 0) {
            for (sandbox::GuildRecord* guild : world.world().guilds()) {
                // The walk goes over a copy, because leaving changes the guild's own member list
                // while the loop is still running.
                const std::vector<int> members = guild->memberIds;
                for (int userId : members) {
                    if (userId != returningId) world.world().leaveGuild(*world.world().findPlayer(userId));
                }
            }
        }
        // Tops up only. From none to 12, n runs from 0 to 11 and founds "Guild 0" to "Guild 11";
        // with 12 already there the loop does nothing. A count above zero but below the present
        // number removes no guild and fails the assertion below.
        for (int n = joinable(); n < count; ++n) {
            sandbox::PlayerRecord& host =
                world.world().registerPlayer("host " + std::to_string(n), 0, engine::clock::nowUnixSeconds());
            world.world().createGuild(host, "Guild " + std::to_string(n), 0);
        }
        // A fatal assertion returns from this helper only; the calling test records the failure
        // and carries on.
        ASSERT_EQ(joinable(), count);
    }

    static engine::Node* member(engine::Node* menu, const std::string& name) {
        return testing::findByMember(menu, name);
    }
};

// The rows share one world and run in order: the first empties the other guilds, the second founds
// twelve, the third finds them in place.
TEST_F(DungeonMenuLayerTest, TheBalloonsShowThePollersCountsOnceTheyHaveRisenIntoPlace) {
    struct Case {
        const char* what;
        int joinable;        // battles to seed; -1 leaves the answer without counts
        sandbox::RaidBoard::EventState raidEvent;
        bool raidBattleOpen;  // the world's seeded raid battle, still open
        // -1 stands for no raid event and hides the balloon, 0 for an event without an open
        // battle, which shows the balloon but no badge.
        int raidCount;       // as the poller hears it
        bool joinBalloon;
        bool raidBalloon;
        bool raidBadge;
    };
    using enum sandbox::RaidBoard::EventState;
    // Fetched once, while the battle is still open. The first row lets it expire, and the later
    // rows reopen it through this pointer.
    sandbox::RaidBattleRecord* seeded =
        world.world().raids().openBattles(world.world(), engine::clock::nowUnixSeconds()).front();
    const std::vector<Case> cases = {
        {"no battles, a raid without battles", 0, Running, false, 0, false, true, false},
        {"twelve battles, a raid battle", 12, Running, true, 1, true, true, true},
        {"twelve battles, no raid event", 12, Absent, true, -1, true, false, false},
        {"an answer without counts: no battles, no raid event", -1, Running, true, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.statusSwitch().clear(kCountPath);
        if (c.joinable < 0) {
            // The twelve guilds and the running raid event stay in the world here, so the hidden
            // balloons can only come from the answer that lacks counts.
            world.statusSwitch().set(kCountPath, StatusSwitch::statusBody(1));
        } else {
            setJoinableBattles(c.joinable);
        }
        world.world().raids().setEventState(c.raidEvent);
        const long long now = engine::clock::nowUnixSeconds();
        // An expiry of now is enough to close the battle by the time the poll is answered.
        seeded->expireAt = c.raidBattleOpen ? now + sandbox::RaidBoard::kSeededBattleSeconds : now;
        // An answer without counts is expected to read as 0 joinable battles, so the -1 marker is
        // turned into 0 before the wait.
        DungeonMenuLayer* menu = openMenuAfterPoll(c.joinable < 0 ? 0 : c.joinable, c.raidCount);
        ASSERT_NE(menu, nullptr) << testing::dumpTree();

        engine::Node* balloon = member(menu, "joinBalloon");
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->isVisible(), c.joinBalloon);
        if (c.joinBalloon) {
            // The text is fixed because the rows that show this balloon both seed twelve battles.
            EXPECT_EQ(dynamic_cast<engine::Label*>(member(menu, "joinBalloonLabel"))->getString(), "12");
            EXPECT_FLOAT_EQ(balloon->getPositionY(), 790 + DungeonMenuLayer::kBalloonRise);
            EXPECT_EQ(balloon->getOpacity(), 255);
        }
        EXPECT_EQ(member(menu, "raidBalloon")->isVisible(), c.raidBalloon);
        auto* badge = dynamic_cast<BadgeNode*>(member(menu, "raidBadge"));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.raidBadge);
        if (c.raidBadge) {
            EXPECT_TRUE(member(badge, "badgeS")->isVisible());
        }
        EXPECT_FALSE(member(menu, "eventStageBalloon")->isVisible()) << "no event stage is new";
    }
}

TEST_F(DungeonMenuLayerTest, TheFirstBattleGuidePointsAtGoAndHidesTheNewEventStageBalloon) {
    // Fetched once for both menus below; the later check for a new event stage relies on this
    // answer.
    auto* specials = make<HomeApi::Dungeons>();
    ASSERT_EQ(exchange([&] { specials->requestSpecialArea(); }), completedOne);

    player()->clearedStageIds = {};
    // Checked before the menu opens, so that a wrong starting state fails here and not as a
    // missing arrow.
    ASSERT_TRUE(DataManager::sharedDataManager()->needTutorialGuideToBattle());
    DungeonMenuLayer* guided = openMenu();
    ASSERT_NE(guided, nullptr);
    testing::runFor(DungeonMenuLayer::kBalloonSeconds);
    engine::Node* goButton = member(guided, "goButton");
    // The search covers everything below the button; the parent check that follows pins the arrow
    // as a direct child, whose position is therefore in the button's coordinates.
    const std::vector<GuideArrowNode*> arrows = testing::findAll<GuideArrowNode>(goButton);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows.front()->getParent(), goButton);
    EXPECT_TRUE(arrows.front()->isVisible());
    EXPECT_FLOAT_EQ(arrows.front()->getPositionX(), DungeonMenuLayer::kGuideArrowX);
    EXPECT_FLOAT_EQ(arrows.front()->getPositionY(), DungeonMenuLayer::kGuideArrowY);
    EXPECT_FALSE(member(guided, "eventStageBalloon")->isVisible());

    player()->clearedStageIds = {1};
    ASSERT_TRUE(DataManager::sharedDataManager()->existNewEventStage());
    // A second menu is opened for the changed player, since the guided one was built while the
    // guide was still due.
    DungeonMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(testing::findAll<GuideArrowNode>(menu).empty());
    engine::Node* balloon = member(menu, "eventStageBalloon");
    EXPECT_TRUE(balloon->isVisible());
    // Read before the clock is run on, while the balloon is still rising and fading in. Once
    // kBalloonSeconds have passed, the exact place and full opacity are checked.
    EXPECT_LT(balloon->getPositionY(), 820) << "starts below its place";
    EXPECT_LT(balloon->getOpacity(), 255);
    testing::runFor(DungeonMenuLayer::kBalloonSeconds);
    EXPECT_FLOAT_EQ(balloon->getPositionY(), 820);
    EXPECT_FLOAT_EQ(balloon->getPositionX(), 230);
    EXPECT_EQ(balloon->getOpacity(), 255);
}

// Each case pairs a button with a test for having arrived. Every round opens a new menu, because
// the round before it left the old one.
TEST_F(DungeonMenuLayerTest, EachButtonPlaysTheOutroAndMovesToItsScreen) {
    // The area list stands once its areas have come, the battle list asks for its battles.
    const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
        {"goButton", [] { return shown<DungeonAreaSelectLayer>() != nullptr && inputEnabled(); }},
        {"joinButton",
         [] {
             auto* list = shown<DungeonBattleSelectLayer>();
             return list != nullptr && list->getActivityIndicator() == nullptr && !list->getBattles().empty();
         }},
        {"partyButton", [] { return showsLayout(LayoutNames::PartyNumberEntryLayer) && shownScreen() != nullptr; }},
        {"raidButton", [] { return showsLayout(LayoutNames::RaidSelect) && inputEnabled(); }},
    };
    for (const auto& [button, arrived] : cases) {
        SCOPED_TRACE(button);
        DungeonMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // The sound counter keeps adding up over the rounds, so the check compares against its
        // value just before the tap.
        const std::size_t yeses = kivtest::soundsPlayed("se/se_yes.mp3");
        ASSERT_TRUE(press(menu, button));
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yeses + 1);
        // These two checks must come before any frames are pumped: input is locked and the menu
        // still stands only until the outro has finished.
        EXPECT_FALSE(inputEnabled()) << "while the outro plays";
        EXPECT_EQ(shown<DungeonMenuLayer>(), menu);
        ASSERT_TRUE(pumpFrames(arrived)) << testing::dumpTree();
        // The join and party conditions do not look at input themselves, so this line catches a
        // screen that arrives with input still locked.
        EXPECT_TRUE(inputEnabled());
    }
}

TEST_F(DungeonMenuLayerTest, TheGuideOpensTheBattleHelpWhichReturnsToTheMenu) {
    DungeonMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The title and the guide button are looked up from the header, not from the menu.
    engine::Node* header = member(menu, "titleHeader");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(member(header, "titleLabel"))->getString(), "冒険選択");
    ASSERT_TRUE(press(header, "guideButton"));
    ASSERT_TRUE(waitFor<FaqMenuLayer>());
    EXPECT_EQ(shown<FaqMenuLayer>()->getFilter(), 1);
    testing::back();
    ASSERT_TRUE(waitFor<DungeonMenuLayer>());
}

TEST_F(DungeonMenuLayerTest, TheDungeonEntryIsMarkedAndTheBackKeyGoesHomeAsTheHomeEntryDoes) {
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "home entry");
        DungeonMenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        auto* bottom = dynamic_cast<MainMenuLayer*>(member(menu, "mainMenu"));
        ASSERT_NE(bottom, nullptr);
        // The entry of the current screen is selected and disabled at once.
        EXPECT_EQ(bottom->getSelectedMenu(), MainMenuLayer::Dungeon);
        EXPECT_FALSE(bottom->isSelectedMenuEnabled());
        if (byBackKey) {
            testing::back();
        } else {
            // The entry that leads home goes by the member name friendMenuItem.
            ASSERT_TRUE(press(bottom, "friendMenuItem"));
        }
        ASSERT_TRUE(waitFor<HomeLayer>()) << testing::dumpTree();
    }
}

}  // namespace
