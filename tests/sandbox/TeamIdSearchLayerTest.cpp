/*
 * Takes the search by guild id from typed text to the number sent to /team/search, and on to the
 * guild shown or the message given. The helper search() sets the text, presses and waits for the
 * answer; the tests then apply, join, open the details or leave. The guild found stays with the
 * screen when a later search fails. Request counts run over a whole test, so their expected totals
 * include the earlier searches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "Classes/Guild/TeamIdSearchLayer.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/Guild/TeamSearchLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/GuildListsFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

class TeamIdSearchLayerTest : public GuildListsFixture {
protected:
    // Returns null if another screen is showing, so callers check it or go on to search at once.
    // The short run lets the screen settle before it is used.
    TeamIdSearchLayer* openSearch() {
        open(LayoutNames::TeamIdSearchLayer);
        testing::runFor(0.3f);
        return shown<TeamIdSearchLayer>();
    }
    // Types the text and presses the search button; true once the answer has come.
    bool search(TeamIdSearchLayer* screen, const std::string& text) {
        // Counted before the press so that an earlier search cannot satisfy the wait. The flag
        // alone would not do either, as it is also down before a request starts. Empty text sends
        // nothing, so it must not be passed here.
        const std::size_t before = requestsTo("/team/search").size();
        screen->getEditBox()->setText(text);
        if (!press(screen, "searchButton")) return false;
        return pumpFrames([&] { return !screen->getIsRequestNow() && requestsTo("/team/search").size() > before; });
    }
    // Waits on both sides of the tap, for the popup to open and then to go. The pointer should not
    // be used afterwards.
    static void closeMessage(PopupLayer* popup) {
        testing::runFor(0.3f);
        tapMember(popup, "button");
        testing::runFor(0.3f);
    }
};

TEST_F(TeamIdSearchLayerTest, TheTypedIdIsReadAsADecimalNumberAndAnUnknownOneIsToldWithTheInputKept) {
    TeamIdSearchLayer* screen = openSearch();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    struct Case {
        const char* text;
        int sent;
    };
    // Ids 1 to 133 are guilds; the others are not.
    for (const Case& c : std::vector<Case>{{"-3", -3}, {"abc", 0}, {"99999999999", 0}, {"0400", 400}}) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(search(screen, c.text));
        EXPECT_EQ(requestsTo("/team/search").back()->intValue("team_id"), c.sent);
        PopupLayer* notFound = popupTitled("エラー");
        ASSERT_NE(notFound, nullptr);
        EXPECT_TRUE(showsText(notFound, "ギルドが見つかりませんでした"));
        EXPECT_EQ(notFound->getTag(), QVLayer::kPopupTagDefault);
        EXPECT_EQ(screen->getEditBox()->getText(), c.text);
        // No search has succeeded yet, so there is no guild to keep.
        EXPECT_EQ(screen->getTeam(), nullptr);
        EXPECT_TRUE(inputEnabled());
        closeMessage(notFound);
    }
    // The leading blank is skipped and reading stops at the first letter, which leaves 12.
    ASSERT_TRUE(search(screen, " 12ab"));
    EXPECT_EQ(requestsTo("/team/search").back()->intValue("team_id"), 12);
    ASSERT_NE(screen->getTeam(), nullptr);
    EXPECT_EQ(screen->getTeam()->getTeamId(), 12);
    // An empty input plays the sound and sends nothing.
    const std::size_t sounds = kivtest::soundsPlayed("se/se_yes.mp3");
    screen->getEditBox()->setText("");
    ASSERT_TRUE(press(screen, "searchButton"));
    testing::runFor(0.5f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), sounds + 1);
    // Four unknown ids and " 12ab" make five; the empty input adds none.
    EXPECT_EQ(requestsTo("/team/search").size(), 5u);
    EXPECT_FALSE(screen->getIsRequestNow());
}

// Id 3 is the Lodge the player already belongs to, so the guild is shown without a way to join it.
TEST_F(TeamIdSearchLayerTest, ThePlayersOwnGuildIsShownWithoutTheJoinButtonAndBackPlaysTheOutro) {
    TeamIdSearchLayer* screen = openSearch();
    ASSERT_TRUE(search(screen, "3"));
    testing::runFor(0.3f);
    ASSERT_NE(screen->getTeam(), nullptr);
    EXPECT_TRUE(visible(screen, "teamInfoNode"));
    EXPECT_EQ(text(screen, "teamIdLabel"), "ギルドID: 3");
    EXPECT_EQ(text(screen, "nameLabel"), "Returners' Lodge");
    EXPECT_FALSE(visible(screen, "joinButton"));
    ASSERT_TRUE(press(screen, "backButton"));
    // One frame into the outro input is off; it must be on again once the search screen shows.
    testing::step();
    EXPECT_FALSE(inputEnabled());
    ASSERT_TRUE(pumpFrames([] { return shown<TeamSearchLayer>() != nullptr; }));
    EXPECT_TRUE(inputEnabled());
}

// Leaves by the back key with no guild on show, where the outro also has the input box to clear
// away.
TEST_F(TeamIdSearchLayerTest, BackingOutBeforeAnySearchPlaysTheOutroWithTheInputBoxAndTurnsInputOnAgain) {
    TeamIdSearchLayer* screen = openSearch();
    ASSERT_NE(screen, nullptr);
    testing::back();
    testing::step();
    EXPECT_FALSE(inputEnabled());
    EXPECT_FALSE(visible(screen, "editBoxNode"));  // "OutroWithInputBox" hides it at once
    ASSERT_TRUE(pumpFrames([] { return shown<TeamSearchLayer>() != nullptr; }));
    EXPECT_TRUE(inputEnabled());
}

TEST_F(TeamIdSearchLayerTest, ApplyingToTheGuildFoundLeadsBackToTheSearchAndJoiningToTheGuildHome) {
    // The player must be without a guild to apply or join.
    leaveTheLodge();
    struct Case {
        const char* id;
        int teamId;
        const char* then;
    };
    // Iron Vow comes first because it only takes an application and leaves the player free.
    // Morning Star admits at once, after which the player is in a guild again.
    for (const Case& c : std::vector<Case>{{"2", kIronVow, nullptr}, {"1", kMorningStar, LayoutNames::TeamHomeLayer}}) {
        SCOPED_TRACE(c.id);
        TeamIdSearchLayer* screen = openSearch();
        ASSERT_TRUE(search(screen, c.id));
        testing::runFor(0.3f);
        ASSERT_TRUE(visible(screen, "joinButton"));
        ASSERT_TRUE(press(screen, "joinButton"));
        testing::runFor(0.3f);
        auto popups = testing::findAll<TeamApplyPopupLayer>(screen);
        ASSERT_EQ(popups.size(), 1u);
        ASSERT_TRUE(press(popups.front(), "confirmOkButton"));
        ASSERT_TRUE(pumpFrames([&] { return visible(popups.front(), "resultPopup"); }));
        testing::runFor(0.3f);
        ASSERT_TRUE(press(popups.front(), "resultInfoButton"));
        // Applied: back to the search; joined: the guild home (no file yet).
        ASSERT_TRUE(pumpFrames([&] { return c.then == nullptr ? shown<TeamSearchLayer>() != nullptr : showsLayout(c.then); }));
        // The application is checked in the sandbox's own data, not just on the screen.
        if (c.teamId == kIronVow) {
            EXPECT_TRUE(guild(kIronVow).applicantIds.count(returning().userId));
        }
    }
    EXPECT_EQ(returning().teamId, kMorningStar);
}

TEST_F(TeamIdSearchLayerTest, TheDetailPopupAndAFailedSearchLeaveTheScreenUsable) {
    TeamIdSearchLayer* screen = openSearch();
    ASSERT_TRUE(search(screen, "2"));
    testing::runFor(0.3f);
    ASSERT_TRUE(press(screen, "infoButton"));
    testing::runFor(0.3f);
    ASSERT_EQ(testing::findAll<TeamInfoPopupLayer>(screen).size(), 1u);
    // Back closes the popup and leaves the search screen standing beneath it.
    testing::back();
    testing::runFor(0.5f);
    EXPECT_TRUE(testing::findAll<TeamInfoPopupLayer>().empty());

    // Both failures look for guild 1 while guild 2 is on show, so a guild wrongly replaced would
    // be noticed.
    for (const StatusSwitch::Failure& failure : {StatusSwitch::status(500), StatusSwitch::brokenBody()}) {
        world.statusSwitch().set("/team/search", failure);
        ASSERT_TRUE(search(screen, "1"));
        EXPECT_NE(screen->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
        EXPECT_EQ(screen->getTeam()->getTeamId(), kIronVow);  // the last guild found stays
        EXPECT_TRUE(inputEnabled());
        // Removed so that the next round cannot find this popup in place of its own.
        screen->getChildByTag(QVLayer::kPopupTagConnectionError)->removeFromParent();
    }
    // A late answer after the screen has gone reaches nobody.
    world.statusSwitch().set("/team/search", StatusSwitch::slow(0.5));
    // Pressed directly, since search() would wait for the very answer that has to come late.
    screen->getEditBox()->setText("1");
    ASSERT_TRUE(press(screen, "searchButton"));
    kiv::transitionTo(LayoutNames::TeamSearchLayer);
    testing::step();
    // The search for "2", the two failures and this one make four. The 0.6 s run next outlasts the
    // 0.5 s delay.
    EXPECT_TRUE(pumpFrames([&] { return requestsTo("/team/search").size() == 4u; }));
    testing::runFor(0.6f);
    EXPECT_TRUE(shown<TeamSearchLayer>() != nullptr);
}

}  // namespace
