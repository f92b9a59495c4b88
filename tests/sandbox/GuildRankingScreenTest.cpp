/*
 * Drives the guild ranking screen through the in-process sandbox and checks the requests it sends,
 * the rows it shows and the messages it raises. A test first shapes the ranking by writing scores
 * into the sandbox world, then opens the screen, whose opening request fetches the rows around the
 * player's own guild. Pulls and tab presses then act on that screen, and the results are read back
 * from the controller, the table cells and the recorded requests. Scores and simulated failures
 * must be in place before the action that sends the request. The count of ranking requests already
 * looked at is kept in the fixture, so each check covers what was sent since the previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/Ranking/RankingCellNode.h"
#include "Classes/Ranking/RankingController.h"
#include "Classes/Ranking/RankingLayer.h"
#include "Classes/Ranking/RankingTableView.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/StatusSwitch.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The same text is expected in two situations: a pull past the last ranked guild, and an answer
// with status -5.
constexpr const char* kNoRanking = "該当するランキングデータがありません";

// The guild ranking as the returning player, who leads "Returners' Lodge", against guilds of the
// test's own (each led by a player of its own, with scores falling by one a position), on the
// manual clock with real drags and taps.
class GuildRankingScreenTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    // The guild is looked up through the player's current team id and dereferenced unchecked, so
    // the returning player has to be in a guild when this is called.
    sandbox::GuildRecord& lodge() { return *world.world().findGuild(returning().teamId); }

    // Guilds enough that the Lodge stands at the position among `total` ranked guilds.
    void rankLodgeAt(int position, int total) {
        // Guilds left at zero stay out of the ranking, so `total` is the exact number of ranked
        // guilds. This also clears the guilds of an earlier call; in a test that ranks several
        // times they would otherwise tie with the new ones.
        for (sandbox::GuildRecord* guild : world.world().guilds()) guild->score = 0;
        // Scores fall by one a position: with position 7 of 20, the Lodge gets 99993 and nineteen
        // new guilds take 99999 down to 99980 around it. A position above `total` would leave the
        // Lodge at zero.
        for (int at = 1; at <= total; ++at) {
            const int score = 100000 - at;
            if (at == position) {
                lodge().score = score;
                continue;
            }
            sandbox::PlayerRecord& leader = world.world().registerPlayer("Leader " + std::to_string(at), 0, 0);
            world.world().createGuild(leader, "Guild " + std::to_string(at), 0).score = score;
        }
        // The client keeps its own copy of the team, which the score written into the sandbox does
        // not touch, so its rank is set separately.
        player()->team->setTeamRank(position);
    }
    // Returns null when the screen did not come up. Otherwise it waits for the activity indicator
    // to go, which happens after a refused answer as well, so callers still have to check what was
    // loaded.
    RankingLayer* openRanking() {
        open(LayoutNames::RankingLayer);
        RankingLayer* ranking = shown<RankingLayer>();
        if (ranking == nullptr) return nullptr;
        pumpFrames([&] { return ranking->getActivityIndicator() == nullptr; });
        return ranking;
    }
    // Null when the member is missing or is of another type.
    static RankingTableView* table(RankingLayer* ranking) {
        return dynamic_cast<RankingTableView*>(testing::findByMember(ranking, "scrollView"));
    }
    static int rows(RankingLayer* ranking) { return ranking->getController()->getTotalRankigData(); }
    // Needs at least one row, as it reads the first entry without checking the count.
    static int firstPosition(RankingLayer* ranking) { return ranking->getController()->getRankerData(0)->getDBRank(); }
    // A drag over the list, then frames until any answer is in.
    void pull(RankingLayer* ranking, bool pastTheTop) {
        RankingTableView* list = table(ranking);
        if (pastTheTop) {
            // The minimum offset shows the first row and the maximum the last. Starting at the
            // matching end makes the drag pull past the edge instead of scrolling through rows.
            list->setContentOffset(list->minContainerOffset());
            testing::drag(engine::Vec2(320, 800), engine::Vec2(320, 450), 0.3f, 10);
        } else {
            list->setContentOffset(list->maxContainerOffset());
            testing::drag(engine::Vec2(320, 450), engine::Vec2(320, 800), 0.3f, 10);
        }
        // The drag needs a moment to set off a request. Waiting for Idle straight away could end
        // at once, because the controller is also idle before anything is sent.
        testing::runFor(0.1f);
        pumpFrames([&] { return ranking->getController()->getConnectionState() == RankingController::Idle; });
        testing::runFor(0.6f);
    }
    // The ranks of the top requests sent since the last call.
    std::vector<std::pair<std::string, std::string>> topRequests() {
        // Covers the top ranking path alone; requests for the rows around the own guild go to
        // another path and are counted separately. Calling this and dropping the result marks
        // everything sent so far as seen.
        std::vector<std::pair<std::string, std::string>> sent;
        const auto bodies = requestsTo("/team/ranking");
        for (std::size_t i = seenTopRequests_; i < bodies.size(); ++i) {
            sent.emplace_back(bodies[i]->stringValue("start_rank"), bodies[i]->stringValue("end_rank"));
        }
        seenTopRequests_ = bodies.size();
        return sent;
    }
    using Ranks = std::vector<std::pair<std::string, std::string>>;
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // A missing node counts as not visible.
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
    // Finds the first popup that contains the text, or null, so it serves both as a wait condition
    // and to reach the popup's button.
    static PopupLayer* messageShowing(const std::string& body) {
        for (PopupLayer* popup : testing::findAll<PopupLayer>()) {
            if (testing::findByText(popup, body) != nullptr) return popup;
        }
        return nullptr;
    }
    // Callers scroll the row into view first and check for null, since the table may have no cell
    // for a row that is not showing.
    static RankingCellNode* cellOf(RankingLayer* ranking, int index) {
        return dynamic_cast<RankingCellNode*>(table(ranking)->cellAtIndex(index));
    }

    // How many top ranking requests have already been returned by topRequests(); it grows with the
    // sandbox's record of requests and is the index where the next call starts.
    std::size_t seenTopRequests_ = 0;
};

// With the Lodge at 56 the screen opens on ranks 51 to 61, so the pull asks for 1 to 50 and 61
// rows result. At 35 the rows start at 30, and the range is cut to 1 to 29. At 3 they already
// start at rank 1, so nothing is asked and the 8 rows stay.
TEST_F(GuildRankingScreenTest, APullPastTheTopAsksForTheFiftyRanksBeforeTheFirstRowAndNoneBeforeRankOne) {
    struct Case {
        int lodgePosition;  // the rows around it start five positions earlier
        Ranks asked;
        int rowsAfter;
    };
    const std::vector<Case> cases = {
        {56, {{"1", "50"}}, 61},
        {35, {{"1", "29"}}, 40},
        {3, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lodgePosition);
        rankLodgeAt(c.lodgePosition, 130);
        RankingLayer* ranking = openRanking();
        ASSERT_NE(ranking, nullptr);
        ASSERT_TRUE(table(ranking)->isVisible());
        // Drops whatever was sent while opening, so the next check sees the pull's request alone.
        topRequests();
        pull(ranking, true);
        EXPECT_EQ(topRequests(), c.asked);
        EXPECT_EQ(rows(ranking), c.rowsAfter);
        EXPECT_EQ(firstPosition(ranking), 1);
        EXPECT_EQ(ranking->getController()->getRankerData(rows(ranking) - 1)->getDBRank(), c.lodgePosition + 5);
        EXPECT_FALSE(ranking->getController()->isExpandableTopCell());
        // Once rank 1 is there, a pull past the top asks for nothing more.
        pull(ranking, true);
        EXPECT_EQ(topRequests(), Ranks{});
    }
}

// The Lodge at 115 of 120 opens on ranks 110 to 120, eleven rows whose last is the last ranked
// guild. The client cannot tell that from the rows, so it still asks for 121 to 170 and learns
// from the answer that there is nothing there.
TEST_F(GuildRankingScreenTest, APullPastTheBottomAsksForTheNextFiftyAndBeyondTheLastGuildIsToldThereIsNoMore) {
    rankLodgeAt(115, 120);
    RankingLayer* ranking = openRanking();
    ASSERT_NE(ranking, nullptr);
    ASSERT_EQ(rows(ranking), 11);
    EXPECT_EQ(ranking->getController()->getRankerData(10)->getDBRank(), 120);
    topRequests();
    pull(ranking, false);
    EXPECT_EQ(topRequests(), (Ranks{{"121", "170"}}));
    ASSERT_TRUE(pumpFrames([] { return messageShowing(kNoRanking) != nullptr; }));
    EXPECT_EQ(rows(ranking), 11) << "the rows kept";
    EXPECT_EQ(ranking->numberOfCellsInTableView(table(ranking)), 11) << "no loading row";
    EXPECT_TRUE(testing::findByMember(ranking, "topTenRanking")->isVisible());
    EXPECT_TRUE(dynamic_cast<engine::ControlButton*>(testing::findByMember(ranking, "topTenRanking"))->isEnabled());
}

// The added tie gives the places 1, 2, 2, 4 and so on, which moves the Lodge from seventh to
// eighth.
TEST_F(GuildRankingScreenTest, TheTopTabLoadsOnceAsksForNothingAtEitherEndAndIgnoresTabsDuringARequest) {
    rankLodgeAt(7, 60);
    sandbox::GuildRecord& tied = *world.world().guilds().back();
    tied.name = "%s%n";
    tied.score = 100000 - 2;  // ties the guild at position 2
    RankingLayer* ranking = openRanking();
    ASSERT_NE(ranking, nullptr);
    auto* top = dynamic_cast<engine::ControlButton*>(testing::findByMember(ranking, "topTenRanking"));
    auto* around = dynamic_cast<engine::ControlButton*>(testing::findByMember(ranking, "increaseRanking"));
    // The tab of the list being shown is disabled and selected; the screen opens on the rows
    // around the own guild.
    EXPECT_FALSE(around->isEnabled());
    EXPECT_TRUE(around->isSelected());

    // The delay keeps the request under way long enough for the other tab to be pressed before the
    // answer arrives.
    world.statusSwitch().set("/team/ranking", StatusSwitch::slow(0.5));
    ASSERT_TRUE(press(ranking, "topTenRanking"));
    EXPECT_FALSE(top->isEnabled());
    EXPECT_TRUE(ranking->getController()->isTopXRankingMode());
    around->setEnabled(true);  // even when reachable, a tab pressed during the request does nothing
    ASSERT_TRUE(press(ranking, "increaseRanking"));
    EXPECT_TRUE(ranking->getController()->isTopXRankingMode());
    ASSERT_TRUE(pumpFrames([&] { return ranking->getActivityIndicator() == nullptr; }));
    world.statusSwitch().clear("/team/ranking");
    // Sixty guilds are ranked, so 50 is the limit of this list and not the end of the ranking.
    ASSERT_EQ(rows(ranking), 50);
    EXPECT_EQ(topRequests(), (Ranks{{"1", "50"}}));

    // The rows: place 2 shared by two guilds (the later founded second), then the own guild
    // eighth, at place 8.
    RankingTableView* list = table(ranking);
    list->setContentOffset(list->minContainerOffset());
    RankingCellNode* secondRow = cellOf(ranking, 1);
    ASSERT_NE(secondRow, nullptr) << testing::dumpTree();
    EXPECT_EQ(text(secondRow, "rankLabel"), "2");
    // Other guilds show their name in the first label; the own guild's row uses the second label
    // and its own background.
    EXPECT_TRUE(visible(secondRow, "nameLabel1"));
    EXPECT_FALSE(visible(secondRow, "nameLabel2"));
    EXPECT_TRUE(visible(secondRow, "bg2"));
    EXPECT_FALSE(visible(secondRow, "bgDefault"));
    ASSERT_NE(cellOf(ranking, 2), nullptr);
    EXPECT_EQ(text(cellOf(ranking, 2), "rankLabel"), "2");
    EXPECT_EQ(text(cellOf(ranking, 2), "nameLabel1"), "%s%n") << "a name with formats shows as it is";
    // Raising the offset by six cell heights from the top scrolls six rows away, which brings the
    // Lodge at index 7 and the row after it into view.
    list->setContentOffset(engine::Vec2(0, list->minContainerOffset().y + 6 * RankingLayer::kCellHeight));
    RankingCellNode* own = cellOf(ranking, 7);
    ASSERT_NE(own, nullptr) << testing::dumpTree();
    EXPECT_EQ(text(own, "rankLabel"), "8");
    EXPECT_EQ(text(own, "nameLabel2"), "Returners' Lodge");
    EXPECT_FALSE(visible(own, "nameLabel1"));
    EXPECT_TRUE(visible(own, "bgOwn"));
    EXPECT_FALSE(visible(own, "bgDefault"));
    EXPECT_EQ(text(own, "teamIdLabel"), std::to_string(lodge().teamId));
    EXPECT_EQ(text(own, "memberCountLabel"), std::to_string(lodge().memberIds.size()) + "/30");
    RankingCellNode* next = cellOf(ranking, 8);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(visible(next, "bgDefault"));

    // Ranks 51 to 60 exist below these rows, yet the pull past the bottom does not extend this
    // list as it does the one around the own guild.
    pull(ranking, true);
    pull(ranking, false);
    EXPECT_EQ(topRequests(), Ranks{});
    EXPECT_EQ(requestsTo("/team/ranking/around_us").size(), 1u);

    // Back to the rows around the own guild: kept, not asked again.
    ASSERT_TRUE(press(ranking, "increaseRanking"));
    EXPECT_EQ(rows(ranking), 11);
    ASSERT_TRUE(press(ranking, "topTenRanking"));
    EXPECT_EQ(rows(ranking), 50);
    EXPECT_EQ(topRequests(), Ranks{});
    EXPECT_EQ(requestsTo("/team/ranking/around_us").size(), 1u);
}

// A status in the answer's body gets its own message, while a failed or unreadable answer gets the
// general connection message with an extra text and code. In all four cases the table stays
// hidden, input works again and the indicator is gone.
TEST_F(GuildRankingScreenTest, RefusedAndBrokenAnswersAreToldAndLeaveTheScreenUsable) {
    rankLodgeAt(7, 20);
    struct Case {
        const char* what;
        StatusSwitch::Failure failure;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"tallying", StatusSwitch::statusBody(598), "ランキングはただ今集計中です"},
        {"no ranking", StatusSwitch::statusBody(-5), kNoRanking},
        {"a server error", StatusSwitch::status(500), "通信できませんでした"},
        {"a broken body", StatusSwitch::brokenBody(), "通信できませんでした"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before opening, because opening the screen is what sends this request.
        world.statusSwitch().set("/team/ranking/around_us", c.failure);
        RankingLayer* ranking = openRanking();
        ASSERT_NE(ranking, nullptr);
        ASSERT_TRUE(pumpFrames([&] { return messageShowing(c.shown) != nullptr; })) << testing::dumpTree();
        EXPECT_FALSE(table(ranking)->isVisible());
        EXPECT_TRUE(inputEnabled());
        EXPECT_EQ(ranking->getActivityIndicator(), nullptr);
        if (c.shown == "通信できませんでした") {
            EXPECT_NE(testing::findByText("インターネット接続を確認してください。\n\nコード：0-0"), nullptr);
        }
    }
    // The top tab by `switch /team/ranking body 598`, from a screen whose own rows came.
    world.statusSwitch().clear("/team/ranking/around_us");
    world.statusSwitch().set("/team/ranking", StatusSwitch::statusBody(598));
    RankingLayer* ranking = openRanking();
    ASSERT_EQ(rows(ranking), 11);
    ASSERT_TRUE(press(ranking, "topTenRanking"));
    ASSERT_TRUE(pumpFrames([] { return messageShowing("ランキングはただ今集計中です") != nullptr; }));
    // Each tab keeps its own rows: the refused top list is empty, while the eleven around the own
    // guild are still there on going back.
    EXPECT_EQ(rows(ranking), 0);
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(messageShowing("ランキングはただ今集計中です"), "button"));
    testing::runFor(0.3f);
    ASSERT_TRUE(press(ranking, "increaseRanking"));
    EXPECT_EQ(rows(ranking), 11);
}

// Details are fetched when the button is pressed: the row's team id goes out in the search
// request, and the answer fills in the team on that row's data before the popup is checked.
TEST_F(GuildRankingScreenTest, TheInfoButtonShowsTheGuildsDetailsAndAHeldIconTheLeader) {
    rankLodgeAt(7, 20);
    RankingLayer* ranking = openRanking();
    ASSERT_NE(ranking, nullptr);
    table(ranking)->setContentOffset(table(ranking)->minContainerOffset());
    testing::step();
    RankingCellNode* first = cellOf(ranking, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(press(first, "infoButton"));
    EXPECT_NE(ranking->getActivityIndicator(), nullptr);
    ASSERT_TRUE(pumpFrames([] { return !testing::findAll<TeamInfoPopupLayer>().empty(); }));
    EXPECT_EQ(ranking->getActivityIndicator(), nullptr);
    const int shownTeamId = ranking->getController()->getRankerData(0)->getTeamId();
    EXPECT_EQ(requestsTo("/team/search").back()->intValue("team_id"), shownTeamId);
    ASSERT_NE(ranking->getController()->getRankerData(0)->team, nullptr);
    EXPECT_EQ(ranking->getController()->getRankerData(0)->team->getTeamId(), shownTeamId);
    // Taken away so that the later check for no popup does not find this one.
    testing::findAll<TeamInfoPopupLayer>()[0]->removeFromParent();

    // A refused detail only takes the indicator away.
    world.statusSwitch().set("/team/search", StatusSwitch::status(500));
    ASSERT_TRUE(press(first, "infoButton"));
    ASSERT_TRUE(pumpFrames([&] { return ranking->getActivityIndicator() == nullptr; }));
    // The details fetched by the first press do not open a popup in place of the refused ones.
    EXPECT_TRUE(testing::findAll<TeamInfoPopupLayer>().empty());
    EXPECT_TRUE(inputEnabled());

    // The leader's icon: a short touch does nothing, one held past 0.2 s shows the leader.
    engine::Node* icon = testing::findByMember(first, "leaderButton");
    ASSERT_TRUE(testing::longPress(icon, 0.1f));
    // Runs on past the 0.2 s mark, so a popup that the short touch had merely delayed would show
    // up here.
    testing::runFor(0.3f);
    EXPECT_TRUE(testing::findAll<UserInfoPopupLayer>().empty());
    ASSERT_TRUE(testing::longPress(icon, 0.3f));
    testing::runFor(0.1f);
    EXPECT_EQ(testing::findAll<UserInfoPopupLayer>().size(), 1u);
}

// The answer is held back for a second and the screen is left before it comes. The clock then runs
// well beyond that second, so the late answer has had its chance to raise a popup or change the
// layout.
TEST_F(GuildRankingScreenTest, AnAnswerAfterTheScreenIsLeftReachesNothingAndTheBackButtonLeadsToTheGuildHome) {
    rankLodgeAt(7, 20);
    world.statusSwitch().set("/team/ranking/around_us", StatusSwitch::slow(1.0));
    open(LayoutNames::RankingLayer);
    ASSERT_NE(shown<RankingLayer>(), nullptr);
    kiv::transitionTo(LayoutNames::TeamHomeLayer);
    testing::runFor(0.1f);
    ASSERT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));
    testing::runFor(1.5f);
    pumpFrames([&] { return !requestsTo("/team/ranking/around_us").empty(); });
    testing::runFor(0.5f);
    EXPECT_TRUE(testing::findAll<PopupLayer>().empty());
    EXPECT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));

    world.statusSwitch().clear("/team/ranking/around_us");
    RankingLayer* ranking = openRanking();
    ASSERT_NE(ranking, nullptr);
    ASSERT_TRUE(press(ranking, "backButton"));
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamHomeLayer); }));
}

}  // namespace
