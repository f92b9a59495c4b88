/*
 * Checks how material put into a guild's crystals turns into levels and score, and how scores turn
 * into ranking places. Requests go out through the client's endpoints, and the results are read
 * from three sides: the answer's status, the client's own player and team, and the sandbox's
 * records. The tests also write scores and material straight into those records to reach states
 * that would take many requests. Statuses below zero arrive as completed answers, not as failed
 * requests, so the helpers look at the callback as well as the code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/API/Ranking.h"
#include "Classes/API/RankingAroundUs.h"
#include "Classes/API/TeamInvest.h"
#include "Classes/API/TeamMembers.h"
#include "Classes/API/TeamSearch.h"
#include "Classes/Building.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/World.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;

// The game server's guild tower and guild ranking, through the client's own endpoints, as the
// returning player, who leads "Returners' Lodge".
class GuildTowerAndRankingRulesTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    // Looked up by id on each call, so the record is read as it stands at that moment.
    sandbox::GuildRecord& lodge() { return *world.world().findGuild(returning().teamId); }

    // The guild as the server describes it now.
    std::unique_ptr<Team> fetched(int teamId) {
        auto* search = make<HomeApi::TeamSearch>();
        EXPECT_EQ(exchange([&] { search->sendPostTeamSearch(teamId); }), completedOne);
        // The caller owns the Team, so it goes into a variable when its buildings are read over
        // several lines; a temporary is enough for a single value.
        return std::unique_ptr<Team>(search->getTeam());
    }
    // A teamId of 0 stands for the player's own guild. The result is the answered status, or 0
    // when there was not exactly one completed callback; the tests expect 1, -1 or -8, so 0 fails
    // them all.
    int invest(kiv::Element element, int amount, int teamId = 0) {
        auto* request = make<HomeApi::TeamInvest>();
        const auto calls = exchange([&] {
            request->sendPostTeamInvest(teamId != 0 ? teamId : lodge().teamId, BuildingType::hp, element, amount);
        });
        return calls.size() == 1 && calls[0].callback == Callback::Completed ? calls[0].code : 0;
    }
    // A guild led by a new player, with that score.
    sandbox::GuildRecord& guildScoring(const std::string& name, int score) {
        // Each guild gets a leader of its own, so the returning player stays in the lodge. The
        // score is set directly, without any investment.
        sandbox::PlayerRecord& leader = world.world().registerPlayer(name + " leader", 0, 0);
        sandbox::GuildRecord& guild = world.world().createGuild(leader, name, 0);
        guild.score = score;
        return guild;
    }
    // (guild name, shown place, position) of each row.
    static std::vector<std::tuple<std::string, int, int>> rowsOf(const HomeApi::Ranking& ranking) {
        // The shown place is shared by equal scores, while the position counts on row by row.
        std::vector<std::tuple<std::string, int, int>> rows;
        for (const Ranker* row : ranking.rankers) rows.emplace_back(row->getTeamName(), row->getDisplayRank(), row->getDBRank());
        return rows;
    }
};

TEST_F(GuildTowerAndRankingRulesTest, TheLodgesCrystalsTellTheirLevelsSpansAndEffects) {
    EXPECT_EQ(sandbox::World(1).returningPlayer().material, 150) << "as seeded, before the day's login bonus";
    const std::unique_ptr<Team> guild = fetched(lodge().teamId);
    ASSERT_NE(guild, nullptr);
    // mat is the total invested so far, and prevMat and nextMat are the totals at which the
    // present level begins and the next one starts.
    struct Case {
        kiv::Element element;
        int lv, mat, prevMat, nextMat;
        bool top;
        int percent;
    };
    // Level n begins at (n - 1) * 100: plant with 395 lies between 300 and 400 and so has level 4.
    // At the top level there is no next step, and both bounds are 900.
    const std::vector<Case> cases = {
        {kiv::Element::fire, 1, 0, 0, 100, false, 1},       {kiv::Element::water, 3, 250, 200, 300, false, 3},
        {kiv::Element::plant, 4, 395, 300, 400, false, 4},  {kiv::Element::light, 5, 450, 400, 500, false, 5},
        {kiv::Element::dark, 10, 900, 900, 900, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kiv::stringFromElement(c.element));
        const Building* building = guild->getBuilding(BuildingType::hp, c.element);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->lv, c.lv);
        EXPECT_EQ(building->mat, c.mat);
        EXPECT_EQ(building->prevMat, c.prevMat);
        EXPECT_EQ(building->nextMat, c.nextMat);
        EXPECT_EQ(building->isMaxLv, c.top);
        EXPECT_EQ(building->getEffectPercentage(), c.percent);
    }
}

TEST_F(GuildTowerAndRankingRulesTest, AnInvestmentRaisesTheCrystalUpToTheTopAndIsRefusedBeyondWhatThePlayerHolds) {
    const int scoreBefore = lodge().score;
    const int material = returning().material;
    // 395 + 10 = 405 passes the bound of 400, so the crystal moves to level 5 with the span 400 to
    // 500.
    EXPECT_EQ(invest(kiv::Element::plant, 10), 1);
    EXPECT_EQ(returning().material, material - 10);
    // The sandbox's record and the client's player are separate copies; the answer has to bring
    // the second into line with the first.
    EXPECT_EQ(player()->getMaterial(), material - 10);
    const Building* plant = player()->team->getBuilding(BuildingType::hp, kiv::Element::plant);
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(std::tie(plant->lv, plant->mat, plant->prevMat, plant->nextMat), std::make_tuple(5, 405, 400, 500));
    EXPECT_EQ(lodge().score, scoreBefore + 10);

    // Refusals change nothing: the top crystal, more than the player holds, another guild.
    sandbox::GuildRecord& other = guildScoring("Other", 10);
    // A copy of the whole tower, so a refusal that touched another crystal would show too.
    const auto towerBefore = lodge().tower;
    EXPECT_EQ(invest(kiv::Element::dark, 10), -1);
    EXPECT_EQ(invest(kiv::Element::fire, 1000), -8);
    EXPECT_EQ(invest(kiv::Element::fire, 10, other.teamId), -1);
    EXPECT_EQ(lodge().tower, towerBefore);
    EXPECT_EQ(returning().material, material - 10);

    // A large investment stops at the top level.
    returning().material = 5000;
    // Fire starts at 0, and 1000 is more than the 900 at which level 10 begins.
    EXPECT_EQ(invest(kiv::Element::fire, 1000), 1);
    EXPECT_EQ(lodge().tower["fire"].lv, 10);
    // At least 4000 material is left, so the refusal comes from the full crystal and not from a
    // lack of material, which would answer -8.
    EXPECT_EQ(invest(kiv::Element::fire, 10), -1);
    const std::unique_ptr<Team> guild = fetched(lodge().teamId);
    const Building* fire = guild->getBuilding(BuildingType::hp, kiv::Element::fire);
    EXPECT_TRUE(fire->isMaxLv);
    EXPECT_EQ(fire->nextMat, fire->prevMat);
}

TEST_F(GuildTowerAndRankingRulesTest, EqualScoresShareAPlaceAndAGuildWithoutAScoreHasNone) {
    // Clears the seeded scores, so the ranking holds just the guilds made below.
    for (sandbox::GuildRecord* guild : world.world().guilds()) guild->score = 0;
    guildScoring("Alpha", 500);
    const int bravo = guildScoring("Bravo", 900).teamId;
    guildScoring("Charlie", 900);
    const int delta = guildScoring("Delta", 0).teamId;
    guildScoring("Echo", 500);
    guildScoring("Foxtrot", 100);
    guildScoring("Golf", 900);

    auto* ranking = make<HomeApi::Ranking>();
    ASSERT_EQ(exchange([&] { ranking->sendRequest(1, 50); }), completedOne);
    using Row = std::tuple<std::string, int, int>;
    // Three guilds with 900 share place 1 and fill positions 1 to 3, so the two with 500 share
    // place 4 and Foxtrot comes sixth. Equal scores stand here in the order the guilds were made,
    // and Delta with 0 is left out.
    EXPECT_EQ(rowsOf(*ranking), (std::vector<Row>{{"Bravo", 1, 1}, {"Charlie", 1, 2}, {"Golf", 1, 3}, {"Alpha", 4, 4},
                                                  {"Echo", 4, 5}, {"Foxtrot", 6, 6}}));
    // The same request object is used again, and its rows are replaced, not added to. Both bounds
    // count positions and are inclusive; Echo keeps place 4 although it is now the first row.
    ASSERT_EQ(exchange([&] { ranking->sendRequest(5, 9); }), completedOne);
    EXPECT_EQ(rowsOf(*ranking), (std::vector<Row>{{"Echo", 4, 5}, {"Foxtrot", 6, 6}}));
    // Six guilds are ranked, so a range that starts at position 7 has no rows and is answered with
    // -5.
    EXPECT_EQ(exchange([&] { ranking->sendRequest(7, 56); }), (std::vector<OwnerCall>{{Callback::Completed, -5}}));

    // A guild's own answer carries its place.
    EXPECT_EQ(fetched(bravo)->getTeamRank(), 1);
    EXPECT_EQ(fetched(delta)->getTeamRank(), -1);
    EXPECT_EQ(fetched(lodge().teamId)->getTeamRank(), -1);

    // Around a guild: five positions on either side; none around a guild without a score.
    auto* around = make<HomeApi::RankingAroundUs>();
    // Changes the id in the client's copy alone; in the sandbox the player remains in the lodge.
    player()->team->setTeamId(bravo);
    ASSERT_EQ(exchange([&] { around->sendRequest(); }), completedOne);
    EXPECT_EQ(std::get<0>(rowsOf(*around).front()), "Bravo");
    // Bravo is at position 1 with nothing above it, which leaves itself and the five below,
    // positions 2 to 6.
    EXPECT_EQ(around->rankers.size(), 6u);
    player()->team->setTeamId(delta);
    EXPECT_EQ(exchange([&] { around->sendRequest(); }), (std::vector<OwnerCall>{{Callback::Completed, -5}}));
}

}  // namespace
