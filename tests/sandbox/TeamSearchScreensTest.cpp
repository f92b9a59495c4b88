/*
 * Checks three linked screens: the hub for moving to another guild, the guild search with its
 * results and applications tabs, and the recommendation. Tests steer them from two sides, through
 * the client's own player and through the sandbox's records, and use the status switch to make
 * requests fail, break or run late. Most waiting is done with pumpFrames() on a visible condition,
 * while short fixed runs give popups time to open and close. Guild names are compared in the order
 * listed, so the order of the results is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "Classes/Guild/TeamInfoCellNode.h"
#include "Classes/Guild/TeamRecommendLayer.h"
#include "Classes/Guild/TeamSearchLayer.h"
#include "Classes/Guild/TeamSearchTopLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLayer.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "sandbox/StatusSwitch.h"
#include "tests/sandbox/GuildListsFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

class TeamSearchScreensTest : public GuildListsFixture {
protected:
    // Gives the screen 0.3 seconds to come in, then returns it, or null if the screen showing is
    // of another class. It does not wait for requests; openSearch() adds that.
    template <class Screen>
    Screen* openScreen(const char* layoutName) {
        open(layoutName);
        testing::runFor(0.3f);
        return shown<Screen>();
    }
    TeamSearchLayer* openSearch() {
        auto* screen = openScreen<TeamSearchLayer>(LayoutNames::TeamSearchLayer);
        // The indicator going away marks the end of loading; before that, the lists cannot be
        // relied on.
        if (screen != nullptr) pumpFrames([&] { return screen->getActivityIndicator() == nullptr; });
        return screen;
    }
    static std::vector<std::string> listedNames(TeamSearchLayer* screen) {
        std::vector<std::string> names;
        for (Team* team : screen->getListedTeams()) names.push_back(team->name);
        return names;
    }
    // The request button of the row showing that guild, pressed, and the popup's way to its
    // result and the info button.
    bool requestAndConfirm(TeamSearchLayer* screen, const std::string& guildName) {
        // Serves joining, applying and withdrawing alike, since the row's state decides what its
        // button asks for. Returns false at the first step that does not work, or when no visible
        // row shows the guild.
        for (TeamInfoCellNode* cell : testing::findAll<TeamInfoCellNode>(screen)) {
            // Searching the tree also finds hidden cells, which a player could not press, so they
            // are passed over.
            if (text(cell, "nameLabel") != guildName || !cell->isVisible()) continue;
            if (!press(cell, "joinButton")) return false;
            testing::runFor(0.3f);
            auto popups = testing::findAll<TeamApplyPopupLayer>(screen);
            if (popups.size() != 1 || !press(popups.front(), "confirmOkButton")) return false;
            // The time the server's answer takes is not fixed, so this step waits for the result
            // box and not for a set time.
            if (!pumpFrames([&] { return visible(popups.front(), "resultPopup"); })) return false;
            testing::runFor(0.3f);
            if (!press(popups.front(), "resultInfoButton")) return false;
            // Leaves time for the popup to close and the lists to change, because callers read the
            // tabs and names straight afterwards.
            testing::runFor(0.4f);
            return true;
        }
        return false;
    }
    static bool tabEnabled(TeamSearchLayer* screen, const char* tab) { return button(screen, tab)->isEnabled(); }
    static std::string disabledImageOf(engine::ControlButton* control) {
        engine::Scale9Sprite* background = control->getBackgroundSpriteForState(engine::Control::State::DISABLED);
        return background != nullptr ? background->getSprite()->getTexture()->getPath() : "<none>";
    }
};

// --- The move hub -----------------------------------------------------------------------------

TEST_F(TeamSearchScreensTest, ALonePlayerMayOpenOnlyTheRecommendationAndAMemberEveryWay) {
    struct Case {
        int members;
        bool others;
    };
    for (const Case& c : std::vector<Case>{{1, false}, {3, true}}) {
        SCOPED_TRACE(c.members);
        // Set on the client's copy of the guild before the hub is opened, so neither the sandbox
        // nor a login is involved. With 1 member the three other ways must be off, with 3 they
        // must be on.
        player()->team->setMemberCount(c.members);
        auto* top = openScreen<TeamSearchTopLayer>(LayoutNames::TeamSearchTopLayer);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(text(top, "titleLabel"), "移籍");
        EXPECT_TRUE(button(top, "recommendButton")->isEnabled());
        for (const char* name : {"searchButton", "scoutButton", "createButton"}) {
            EXPECT_EQ(button(top, name)->isEnabled(), c.others) << name;
        }
    }
    // The loop's last case left three members, so the hub still showing has its create button on.
    auto* top = shown<TeamSearchTopLayer>();
    ASSERT_TRUE(press(top, "createButton"));
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamCreateLayer); }));
    // The press before this one left the hub, so it has to be opened anew for the next button.
    top = openScreen<TeamSearchTopLayer>(LayoutNames::TeamSearchTopLayer);
    ASSERT_TRUE(press(top, "backButton"));
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamMenuLayer); }));
    top = openScreen<TeamSearchTopLayer>(LayoutNames::TeamSearchTopLayer);
    ASSERT_TRUE(press(top, "recommendButton"));
    ASSERT_TRUE(pumpFrames([] { return shown<TeamRecommendLayer>() != nullptr; }));
}

// --- The search -------------------------------------------------------------------------------

TEST_F(TeamSearchScreensTest, TheFirstSearchAsksForBeginnersGuildsAndTheApplicationsTabStartsGrey) {
    TeamSearchLayer* screen = openSearch();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    const auto finds = requestsTo("/team/find");
    ASSERT_EQ(finds.size(), 1u);
    // The key is looked up with its trailing space, which is part of the name this test expects in
    // the request.
    EXPECT_EQ(finds[0]->intValue("for_beginner "), 1);
    EXPECT_EQ(finds[0]->intValue("accept_policy"), 1);
    EXPECT_EQ(finds[0]->intValue("order_by"), 1);
    // Conditions left unset are missing from the request altogether, unlike in the player search,
    // which sends team_scale as 0.
    for (const char* unsent : {"min_level", "atmosphere1", "atmosphere2", "play_time"}) {
        EXPECT_FALSE(finds[0]->has(unsent)) << unsent;
    }
    EXPECT_EQ(requestsTo("/team/my_apply").size(), 1u);
    EXPECT_EQ(listedNames(screen), (std::vector<std::string>{"Morning Star", "Iron Vow"}));
    EXPECT_FALSE(visible(screen, "noTeamLabel"));
    // Both tabs are off, for different reasons: the results tab is the current one, and the
    // applications tab has nothing to show. The disabled picture checked below is what tells the
    // second case apart.
    EXPECT_FALSE(tabEnabled(screen, "searchTabButton"));
    EXPECT_FALSE(tabEnabled(screen, "applyListTabButton"));
    EXPECT_TRUE(endsWith(disabledImageOf(button(screen, "applyListTabButton")), "team/teamSearchTab_apply_disable.png"));
    EXPECT_EQ(text(screen, "titleLabel"), "ギルド検索");
    // The titles are, in order, anyone, three times unspecified, and newest first. The list is
    // indexed by picker, so it needs an entry for each one up to kPickerCount.
    for (int i = 0; i < TeamSearchLayer::kPickerCount; ++i) {
        EXPECT_EQ(button(screen, "picker" + std::to_string(i))->getTitleForState(engine::Control::State::NORMAL),
                  std::vector<std::string>({"だれでも", "指定なし", "指定なし", "指定なし", "新着順"})[static_cast<std::size_t>(i)]);
    }
}

TEST_F(TeamSearchScreensTest, AnApplicationMovesTheGuildToTheApplicationsTabAndItsWithdrawalBringsItBack) {
    // Done on the sandbox before the search opens, so the player belongs to no guild there when
    // applying and joining.
    leaveTheLodge();
    TeamSearchLayer* screen = openSearch();
    // Iron Vow takes an application and leaves the player waiting, while Morning Star at the end
    // of the test admits at once. The same helper covers both.
    ASSERT_TRUE(requestAndConfirm(screen, "Iron Vow"));
    EXPECT_EQ(screen->getTab(), TeamSearchLayer::Results);
    EXPECT_EQ(listedNames(screen), std::vector<std::string>{"Morning Star"});
    EXPECT_TRUE(tabEnabled(screen, "applyListTabButton"));
    // With an application pending, the disabled picture changes from the grey one to the plain
    // one, ready for when this tab is the current one and therefore off.
    EXPECT_TRUE(endsWith(disabledImageOf(button(screen, "applyListTabButton")), "team/teamSearchTab_apply.png"));

    ASSERT_TRUE(press(screen, "applyListTabButton"));
    EXPECT_EQ(screen->getTab(), TeamSearchLayer::Applications);
    EXPECT_EQ(listedNames(screen), std::vector<std::string>{"Iron Vow"});
    EXPECT_FALSE(tabEnabled(screen, "applyListTabButton"));
    EXPECT_TRUE(tabEnabled(screen, "searchTabButton"));
    ASSERT_TRUE(requestAndConfirm(screen, "Iron Vow"));  // the withdrawal
    EXPECT_TRUE(guild(kIronVow).applicantIds.empty() || !guild(kIronVow).applicantIds.count(returning().userId));
    // The screen stays on the applications tab after the withdrawal, so it shows an empty list and
    // the label.
    EXPECT_TRUE(listedNames(screen).empty());
    EXPECT_TRUE(visible(screen, "noTeamLabel"));
    ASSERT_TRUE(press(screen, "searchTabButton"));
    // The withdrawn guild is back in its old place behind Morning Star, not added in front.
    EXPECT_EQ(listedNames(screen), (std::vector<std::string>{"Morning Star", "Iron Vow"}));
    EXPECT_FALSE(tabEnabled(screen, "applyListTabButton"));

    // Joining moves to the guild home.
    ASSERT_TRUE(requestAndConfirm(screen, "Morning Star"));
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamHomeLayer); }));
    EXPECT_EQ(returning().teamId, kMorningStar);
}

TEST_F(TeamSearchScreensTest, TheConditionsSendTheValuesOfTheChosenTextsAndLeaveTheUnsetOnesOut) {
    TeamSearchLayer* screen = openSearch();
    ASSERT_TRUE(press(screen, "conditionButton"));
    testing::runFor(0.3f);
    ASSERT_TRUE(visible(screen, "conditionPopup"));
    struct Pick {
        int picker;
        int index;
        const char* title;
    };
    // The first three picks are real choices. The last two, 9 and -1, lie outside the list, so
    // picker 3 keeps its title and its condition stays out of the request.
    for (const Pick& p : std::vector<Pick>{{0, 0, "だれでも"}, {1, 2, "そこそこ"}, {4, 3, "所属人数少ない順"}, {3, 9, "指定なし"},
                                           {3, -1, "指定なし"}}) {
        ASSERT_TRUE(press(screen, "picker" + std::to_string(p.picker)));
        screen->onPickerSelected(p.index);  // the native list's answer
        EXPECT_EQ(button(screen, "picker" + std::to_string(p.picker))->getTitleForState(engine::Control::State::NORMAL),
                  p.title);
    }
    ASSERT_TRUE(press(screen, "conditionOkButton"));
    // Both conditions are needed: the indicator may be absent before the search starts, and the
    // count can reach 2 before the answer has been handled.
    ASSERT_TRUE(pumpFrames([&] { return requestsTo("/team/find").size() == 2u && screen->getActivityIndicator() == nullptr; }));
    testing::runFor(0.3f);
    EXPECT_FALSE(visible(screen, "conditionPopup"));
    const auto sent = requestsTo("/team/find").back();
    // This search sends min_level 1 for the entry meaning anyone, while the opening search left
    // the key out under the same title.
    EXPECT_EQ(sent->intValue("min_level"), 1);
    EXPECT_EQ(sent->intValue("atmosphere1"), 2);
    // Index and sent value are not the same thing: the sort order at index 3 goes out as 6.
    EXPECT_EQ(sent->intValue("order_by"), 6);
    EXPECT_FALSE(sent->has("atmosphere2"));
    EXPECT_FALSE(sent->has("play_time"));
    // No guild for beginners takes "そこそこ".
    EXPECT_TRUE(listedNames(screen).empty());
    EXPECT_TRUE(visible(screen, "noTeamLabel"));

    // A touch outside the box closes it; the cancel button too.
    ASSERT_TRUE(press(screen, "conditionButton"));
    testing::runFor(0.3f);
    testing::tap(engine::Vec2(320, 1100));
    testing::runFor(0.3f);
    EXPECT_FALSE(visible(screen, "conditionPopup"));
    // Closing the popup by touching outside must not start a search, so the count stays at the
    // opening search plus the one confirmed.
    EXPECT_EQ(requestsTo("/team/find").size(), 2u);
}

TEST_F(TeamSearchScreensTest, AFailedSearchKeepsTheListsAndALateAnswerAfterExitReachesNothing) {
    TeamSearchLayer* screen = openSearch();
    // Set after the screen has loaded, so the lists hold two guilds that the failing search could
    // lose.
    world.statusSwitch().set("/team/find", StatusSwitch::status(500));
    ASSERT_TRUE(press(screen, "conditionButton"));
    testing::runFor(0.3f);
    ASSERT_TRUE(press(screen, "conditionOkButton"));
    ASSERT_TRUE(pumpFrames([&] { return screen->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
    EXPECT_EQ(screen->getActivityIndicator(), nullptr);
    EXPECT_EQ(listedNames(screen), (std::vector<std::string>{"Morning Star", "Iron Vow"}));
    world.statusSwitch().set("/team/find", StatusSwitch::brokenBody());
    testing::runFor(0.3f);
    // The error popup is removed by hand so that the next round starts without it and a new one
    // could be told from the old.
    screen->getChildByTag(QVLayer::kPopupTagConnectionError)->removeFromParent();
    ASSERT_TRUE(press(screen, "conditionButton"));
    testing::runFor(0.3f);
    ASSERT_TRUE(press(screen, "conditionOkButton"));
    // A body that cannot be read answers no status: the list stays as it was.
    ASSERT_TRUE(pumpFrames([&] { return requestsTo("/team/find").size() == 3u && screen->getActivityIndicator() == nullptr; }));
    // Three searches by now: the opening one, the 500 and the unreadable body. The two guilds
    // still come from the first.
    EXPECT_EQ(listedNames(screen).size(), 2u);
    EXPECT_TRUE(inputEnabled());

    // The answer takes 0.5 seconds, but openScreen() runs for 0.3, so the search is still pending
    // when the screen is left. The full second that follows covers its arrival, and the hub must
    // still be showing.
    world.statusSwitch().set("/team/find", StatusSwitch::slow(0.5));
    openScreen<TeamSearchLayer>(LayoutNames::TeamSearchLayer);
    kiv::transitionTo(LayoutNames::TeamSearchTopLayer);
    testing::runFor(1.0f);
    EXPECT_TRUE(pumpFrames([] { return shown<TeamSearchTopLayer>() != nullptr; }));
}

// --- The recommendation -----------------------------------------------------------------------

TEST_F(TeamSearchScreensTest, TheRecommendationShowsAnotherGuildAndJoiningItLeadsToTheGuildHome) {
    leaveTheLodge();
    auto* screen = openScreen<TeamRecommendLayer>(LayoutNames::TeamRecommendLayer);
    ASSERT_NE(screen, nullptr);
    // The screen keeps its input off while it loads, so input coming back on is the sign that the
    // recommendation has been answered.
    ASSERT_TRUE(pumpFrames([&] { return screen->isInputEnabled(); }));
    EXPECT_EQ(requestsTo("/team/recommend").size(), 1u);
    EXPECT_TRUE(visible(screen, "teamInfoNode"));
    // Read before joining, because the id is needed at the end to check that the player entered
    // the very guild that was shown.
    const int shownId = screen->getTeam()->getTeamId();
    // The recommended guild admits without its leader's approval, which is why the popup below is
    // of the Join type.
    EXPECT_FALSE(guild(shownId).approvesApplicants());
    ASSERT_TRUE(press(screen, "joinButton"));
    testing::runFor(0.3f);
    auto popups = testing::findAll<TeamApplyPopupLayer>(screen);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->getRequestType(), TeamApplyPopupLayer::Join);
    ASSERT_TRUE(press(popups.front(), "confirmOkButton"));
    ASSERT_TRUE(pumpFrames([&] { return visible(popups.front(), "resultPopup"); }));
    testing::runFor(0.3f);
    ASSERT_TRUE(press(popups.front(), "resultInfoButton"));
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamHomeLayer); }));
    EXPECT_EQ(returning().teamId, shownId);
}

TEST_F(TeamSearchScreensTest, ARecommendationOfOnlyTheOwnGuildOrAFailureShowsNoGuild) {
    // Making the other guilds ask for their leader's approval takes them out of the
    // recommendation, which leaves none but the player's own.
    for (sandbox::GuildRecord* other : world.world().guilds()) {
        if (other->teamId != kLodge) other->acceptPolicy = sandbox::GuildRecord::kLeaderApproves;
    }
    auto* screen = openScreen<TeamRecommendLayer>(LayoutNames::TeamRecommendLayer);
    ASSERT_TRUE(pumpFrames([&] { return screen->isInputEnabled(); }));
    EXPECT_FALSE(visible(screen, "teamInfoNode"));
    // An id of -1 stands for no guild; the team object itself still exists and can be asked.
    EXPECT_EQ(screen->getTeam()->getTeamId(), -1);

    // Switched after the first answer, so it is the reload that fails.
    world.statusSwitch().set("/team/recommend", StatusSwitch::status(500));
    ASSERT_TRUE(press(screen, "reloadButton"));
    // Checked with no frames pumped in between: the input has to go off with the press itself, or
    // the second press could start another request.
    EXPECT_FALSE(screen->isInputEnabled());
    ASSERT_TRUE(press(screen, "reloadButton"));  // ignored while loading
    ASSERT_TRUE(pumpFrames([&] { return screen->isInputEnabled(); }));
    EXPECT_NE(screen->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);
    EXPECT_FALSE(visible(screen, "teamInfoNode"));
    // One request from opening the screen and one from the first reload; the press made while
    // loading added none.
    EXPECT_EQ(requestsTo("/team/recommend").size(), 2u);
}

}  // namespace
