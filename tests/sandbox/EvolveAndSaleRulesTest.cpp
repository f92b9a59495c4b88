/*
 * Drives the evolve and dispose endpoints of the client against the sandbox world and compares
 * both sides afterwards. A test first edits the server's record through returning(), then sends
 * box positions through a fresh request, and checks the calls its owner received. Accepted
 * requests must leave the client's player with the same gold and box as the server's record.
 * Refused ones are run from tables of cases, where a snapshot taken just before the request must
 * equal the one taken after it. Positions shift down when units leave the box, so the expected
 * indexes depend on the box listed at the fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/API/Dispose.h"
#include "Classes/API/Evolve.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;

// The game server's "/evolve" and "/dispose" as the client's endpoints reach them, against the
// returning player's box: 0 Sprout, 1 Ember, 2 Ripple, 3 Halo, 4 Umbra, 5 and 6 growth stones,
// 7 Ember, 8 to 10 growth stones, 11 Ripple, 12 Umbra, 13 Halo, 14 a Sprout at its highest level
// (40), 15 and 16 the two change stones it evolves with; deck 1 holds 0 to 4.
class EvolveAndSaleRulesTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    // Makes a new request for each call and returns the calls its owner received. The first
    // position is the unit to evolve, the others are its materials.
    std::vector<OwnerCall> evolve(const std::vector<int>& positions) {
        auto* request = make<HomeApi::Evolve>();
        return exchange([&] { request->send(positions); });
    }
    std::vector<OwnerCall> sell(const std::vector<int>& positions) {
        auto* request = make<HomeApi::Dispose>();
        return exchange([&] { request->send(positions); });
    }
    int levelThreshold(int level) { return sandbox::MasterCatalog::unitXpForLevel(level); }
};

TEST_F(EvolveAndSaleRulesTest, AUnitAtItsHighestLevelEvolvesWithItsMaterialsAndPaysRarityTimesLevelTimes500) {
    ASSERT_EQ(returning().units.size(), 17u);
    // A skill level other than a fresh unit's makes it visible that the evolution carries the
    // level over.
    returning().units[14].skillLv = 6;
    const int coin = returning().coin;
    auto* request = make<HomeApi::Evolve>();
    EXPECT_EQ(exchange([&] { request->send({14, 15, 16}); }), completedOne);
    // Both materials sit behind the unit, at 15 and 16, so removing them leaves it at 14 and the
    // box falls from 17 to 15.
    EXPECT_EQ(request->getResultKivIndex(), 14);
    // Rarity 2 at level 40 costs 2 * 40 * 500 = 40000 gold.
    EXPECT_EQ(returning().coin, coin - 2 * 40 * 500);
    ASSERT_EQ(returning().units.size(), 15u);
    const sandbox::UnitRecord& evolved = returning().units[14];
    EXPECT_EQ(evolved.id, 8);  // Sprout II
    EXPECT_EQ(evolved.xp, 0);
    EXPECT_EQ(evolved.skillLv, 6);  // the same skill keeps its level
    // The client's box and gold are the world's.
    EXPECT_EQ(player()->getCoin(), returning().coin);
    ASSERT_EQ(player()->getKivs().size(), 15u);
    EXPECT_EQ(player()->getKivs()[14]->getId(), 8);
    EXPECT_EQ(player()->getKivs()[14]->lv, 1);
}

TEST_F(EvolveAndSaleRulesTest, AnEvolutionRefusedChangesNothingOnEitherSide) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        std::function<void()> before;
        int status;
    };
    // Each row breaks one condition of the accepted request {14, 15, 16}. The last row breaks two:
    // position 5 is both in a deck and of the wrong kind, and the expected -2 fixes that the deck
    // check wins over the material check.
    const std::vector<Case> cases = {
        {"a unit below its highest level", {7, 15, 16}, [] {}, -1},
        {"one level short", {14, 15, 16}, [&] { returning().units[14].xp = levelThreshold(40) - 1; }, -1},
        {"a material of another kind", {14, 15, 5}, [] {}, -1},
        {"a material too few", {14, 15}, [] {}, -1},
        {"a material twice", {14, 15, 15}, [] {}, -1},
        {"a material too many", {14, 15, 16, 5}, [] {}, -1},
        {"a unit without an evolved form", {15, 16, 14}, [] {}, -1},
        {"gold one short", {14, 15, 16}, [&] { returning().coin = 2 * 40 * 500 - 1; }, -1},
        {"a material in a deck", {14, 15, 16}, [&] { returning().decks[2][0] = 16; }, -2},
        {"a material in a deck and another of the wrong kind", {14, 16, 5},
         [&] { returning().decks[2][0] = 5; }, -2},
    };
    for (const Case& c : cases) {
        // The row's change has to come before the snapshot, otherwise the comparison would report
        // the setup as an effect of the request.
        c.before();
        const Held before = held();
        EXPECT_EQ(evolve(c.positions), (std::vector<OwnerCall>{{Callback::Completed, c.status}})) << c.what;
        EXPECT_TRUE(held() == before) << c.what;
        // Puts back what the rows may have changed, so that the next one fails for its own reason
        // only. 45000 gold covers the price of 40000, and -1 marks an empty deck slot.
        returning().units[14].xp = levelThreshold(40);
        returning().coin = 45000;
        returning().decks[2].fill(-1);
    }
}

TEST_F(EvolveAndSaleRulesTest, SoldUnitsBringTheirBasePriceTimesTheirLevel) {
    returning().units[13].xp = levelThreshold(10);  // Halo, rarity 2: 200 a level
    const int coin = returning().coin;
    EXPECT_EQ(sell({11, 13}), completedOne);
    // The Ripple at position 11 brings 200 for one level, the Halo 200 * 10 = 2000.
    EXPECT_EQ(returning().coin, coin + 200 + 2000);
    ASSERT_EQ(returning().units.size(), 15u);
    EXPECT_EQ(returning().units[11].id, 13);  // the Umbra moved up
    EXPECT_EQ(player()->getCoin(), returning().coin);
    EXPECT_EQ(player()->getKivs().size(), 15u);
    // The server counts decks from 1 and the client from 0. Deck 1 holds positions 0 to 4, all
    // below the sold ones, so its entries stay as they were.
    EXPECT_EQ(player()->getCurrentDeckIndex(), returning().currentDeck - 1);
    EXPECT_EQ(player()->getDeckAtIndex(0), (Player::Deck{0, 1, 2, 3, 4, -1}));
}

TEST_F(EvolveAndSaleRulesTest, ASaleRefusedChangesNothingAndReachesTheClientAsAnIncompleteAnswer) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        std::function<void()> before;
    };
    // The changes in the second and last rows touch the server's record only, so the client still
    // sends a position it believes it may sell. The last row has to stay last: the loop does not
    // put the removed unit back, and a row after it would meet a box of 16.
    const std::vector<Case> cases = {
        {"a deck member", {11, 0}, [] {}},
        {"a unit moved into a deck after loading", {12}, [&] { returning().decks[3][2] = 12; }},
        {"nothing", {}, [] {}},
        {"a unit twice", {11, 11}, [] {}},
        {"eleven units", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, [] {}},
        {"a unit the world no longer holds", {16}, [&] { world.world().removeUnits(returning(), {16}); }},
    };
    for (const Case& c : cases) {
        c.before();
        const Held before = held();
        // The refusal carries the status only, which the client's endpoint reports as 10000.
        EXPECT_EQ(sell(c.positions), (std::vector<OwnerCall>{{Callback::Completed, 10000}})) << c.what;
        EXPECT_TRUE(held() == before) << c.what;
        returning().decks[3].fill(-1);
    }
}

}  // namespace
