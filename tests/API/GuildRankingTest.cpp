/*
 * Checks the two guild ranking requests and the rows read from their answers. The first test sets
 * the manual clock and compares the sent date and ranks, the second follows rows from JSON into
 * Ranker objects and their replacement, and the third copies a row and clears the originals. The
 * endpoints own their rows, so a pointer or reference to one is good only until the next answer or
 * clearData.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/API/Ranker.h"
#include "Classes/API/Ranking.h"
#include "Classes/API/RankingAroundUs.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "engine/platform/Clock.h"
#include "tests/API/EndpointExchange.h"

namespace {

using endpointtest::completed;

class GuildRankingTest : public endpointtest::EndpointExchange {};

// Start ranks below 1 are raised to 1, so 0 and -3 both send "1", while 51 is sent unchanged.
TEST_F(GuildRankingTest, RanksAndTheLocalDateAreSentAsTexts) {
    struct Case {
        int start;
        int end;
        // A moment in UTC. 15:30 UTC on March 1 is 00:30 on March 2 nine hours ahead, so the
        // second row must send the later date.
        std::int64_t nowUnixMs;
        std::string fields;
    };
    // The manual clock runs nine hours ahead of UTC.
    const std::vector<Case> cases = {
        {0, 50, engine::clock::kManualStartUnixMs, R"({"date":"2024-01-01","start_rank":"1","end_rank":"50"})"},
        {-3, 10, 1709307000000, R"({"date":"2024-03-02","start_rank":"1","end_rank":"10"})"},  // 15:30 UTC
        {51, 100, 1709249400000, R"({"date":"2024-03-01","start_rank":"51","end_rank":"100"})"},
    };
    auto* ranking = make<HomeApi::Ranking>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Set before sending, because the request takes its date from the clock.
        engine::clock::setNowUnixMs(c.nowUnixMs);
        EXPECT_EQ(exchange("/team/ranking", R"({"status":598})", [&] { ranking->sendRequest(c.start, c.end); }),
                  completed(598));
        EXPECT_EQ(sentFields("/team/ranking"), c.fields);
    }

    // The request around the own guild takes its id from the player and sends it as a number,
    // unlike the ranks. The clock still stands at the last row's time, hence the same date.
    DataManager::sharedDataManager()->getPlayer()->team->setTeamId(31);
    auto* around = make<HomeApi::RankingAroundUs>();
    EXPECT_EQ(exchange("/team/ranking/around_us", R"({"status":-5})", [&] { around->sendRequest(); }),
              completed(-5));
    EXPECT_EQ(sentFields("/team/ranking/around_us"), R"({"date":"2024-03-01","team_id":31})");
}

TEST_F(GuildRankingTest, RowsAreReadFromEachEntryAndReplacedByTheNextAnswer) {
    auto* ranking = make<HomeApi::RankingAroundUs>();
    exchange("/team/ranking/around_us",
             R"({"status":1,"ranking":[)"
             R"({"team_id":5,"name":"five","member_count":8,"max_member_count":20,"score":900,"display_rank":1,)"
             R"("rank":3,"leader":{"id":70,"name":"boss","avatar_kiv_id":301}},)"
             R"({},{"team_id":6,"rank":4},null,"text"]})",
             [&] { ranking->sendRequest(); });
    // Five entries give three rows: the empty object and the null are dropped, the text is not.
    ASSERT_EQ(ranking->rankers.size(), 3u) << "empty entries are passed over";
    const Ranker& first = *ranking->rankers[0];
    EXPECT_EQ(first.getTeamId(), 5);
    EXPECT_EQ(first.getTeamName(), "five");
    EXPECT_EQ(first.getMemberCount(), 8);
    EXPECT_EQ(first.getMemberMaxCount(), 20);
    EXPECT_EQ(first.getScore(), 900);
    EXPECT_EQ(first.getDisplayRank(), 1);
    EXPECT_EQ(first.getDBRank(), 3);
    EXPECT_EQ(first.getLeaderUserId(), 70);
    EXPECT_EQ(first.getLeaderName(), "boss");
    EXPECT_EQ(first.getIconId(), 301);
    EXPECT_EQ(first.getAcceptPolicy(), -1);
    const Ranker& leaderless = *ranking->rankers[1];
    EXPECT_EQ(leaderless.getDBRank(), 4);
    // A missing leader object leaves the ids at -1, whereas a key missing from the entry itself
    // reads 0.
    EXPECT_EQ(leaderless.getLeaderUserId(), -1);
    EXPECT_EQ(leaderless.getScore(), 0) << "an absent key reads 0";
    EXPECT_EQ(ranking->rankers[2]->getTeamId(), 0) << "an entry that is not an object reads nothing";

    exchange("/team/ranking/around_us", R"({"status":598})", [&] { ranking->sendRequest(); });
    // The rows go even when the answer has no ranking, so the references taken above must not be
    // used any more.
    EXPECT_TRUE(ranking->rankers.empty());
}

TEST_F(GuildRankingTest, ACopiedRowOutlivesTheRowsWithAGuildOfItsOwn) {
    auto* ranking = make<HomeApi::Ranking>();
    exchange("/team/ranking", R"({"status":1,"ranking":[{"team_id":5,"name":"five","rank":2}]})",
             [&] { ranking->sendRequest(1, 10); });
    ASSERT_EQ(ranking->rankers.size(), 1u);
    // Handed over to the row by attachTeam; the test does not delete it.
    auto* details = new Team();
    details->name = "details";
    ranking->rankers[0]->attachTeam(details);

    // The copy has to be made before clearData, and it needs its own guild object to remain
    // readable afterwards.
    std::unique_ptr<Ranker> kept = std::make_unique<Ranker>(*ranking->rankers[0]);
    ranking->clearData();
    EXPECT_TRUE(ranking->rankers.empty());
    EXPECT_EQ(kept->getTeamName(), "five");
    EXPECT_EQ(kept->getDBRank(), 2);
    ASSERT_NE(kept->team, nullptr);
    EXPECT_EQ(kept->team->name, "details");

    Ranker fresh;
    // An untouched row has the id -1, unlike a row read from an entry without an id, which has 0.
    EXPECT_EQ(fresh.getTeamId(), -1);
    // Copying must cope with a row that has no guild attached.
    EXPECT_EQ(Ranker(fresh).team, nullptr);
}

}  // namespace
