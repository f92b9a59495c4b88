/*
 * Checks the rules of a world kept in memory: stamina over time, deck positions after units are
 * removed, draws that follow the seed, and the announcements of registration and tutorial steps.
 * The tests pass the time in as a number, so nothing waits for a clock. Each test gets a new world
 * with seed 1.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "sandbox/World.h"

namespace {

class WorldTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
    sandbox::World world{1};
};

TEST_F(WorldTest, StaminaComesBackOnePointEvery180SecondsUpToTheMaximum) {
    sandbox::PlayerRecord& player = world.registerPlayer("Sta", 0, 1000);
    ASSERT_EQ(player.staminaMax, 20);
    ASSERT_TRUE(world.spendStamina(player, 5, 1000));
    struct Case {
        long long now;
        int stamina;
    };
    // Five points are missing at 1000, so the last returns at 1000 + 5 * 180 = 1900. One second
    // earlier, at 1899, four are back and the value is 19.
    const std::vector<Case> cases = {
        {1000, 15}, {1179, 15}, {1180, 16}, {1000 + 4 * 180 + 179, 19}, {1000 + 5 * 180, 20}, {1000 + 50 * 180, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(world.stamina(player, c.now), c.stamina) << c.now;

    // Spending keeps the part of a point already regained, and too little stamina is refused.
    ASSERT_TRUE(world.spendStamina(player, 10, 1000 + 180 + 90));  // 16 -> 6, 90 s into the next point
    EXPECT_EQ(world.stamina(player, 1000 + 2 * 180 - 1), 6);
    EXPECT_EQ(world.stamina(player, 1000 + 2 * 180), 7);
    EXPECT_FALSE(world.spendStamina(player, 8, 1000 + 2 * 180));
    EXPECT_EQ(world.stamina(player, 1000 + 2 * 180), 7);
}

TEST_F(WorldTest, RemovingUnitsMovesTheDeckPositionsAfterThemAndEmptiesTheirSlots) {
    sandbox::PlayerRecord& player = world.registerPlayer("Box", 0, 0);
    ASSERT_EQ(player.units.size(), 7u);
    player.decks[1] = {6, 5, 4, 3, 2, 1};
    const int kept = player.units[6].id;
    // The repeated 2 counts once, so seven units become five. In deck 1, units 5 and 2 leave empty
    // slots, 6 moves down by two to 4, 4 and 3 move down by one, and 1 stays.
    world.removeUnits(player, {5, 2, 2});
    EXPECT_EQ(player.units.size(), 5u);
    EXPECT_EQ(player.units[4].id, kept);
    EXPECT_EQ(player.decks[1], (sandbox::PlayerRecord::Deck{4, -1, 3, 2, -1, 1}));
    EXPECT_EQ(player.decks[0], (sandbox::PlayerRecord::Deck{0, 1, -1, 2, 3, -1}));
}

TEST_F(WorldTest, TheSameSeedDrawsTheSameUnits) {
    // Three worlds draw side by side, so equal results also show that each keeps a random state of
    // its own.
    sandbox::World other{1};
    sandbox::World reseeded{2};
    const std::vector<int> pool = world.catalog().rareGachaPool();
    std::vector<int> first;
    std::vector<int> second;
    std::vector<int> third;
    for (int i = 0; i < 20; ++i) {
        first.push_back(world.drawFrom(pool));
        second.push_back(other.drawFrom(pool));
        third.push_back(reseeded.drawFrom(pool));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

TEST_F(WorldTest, TheRareDrawsPoolHoldsEveryRarityFromTwoToSix) {
    std::set<int> rarities;
    for (int id : world.catalog().rareGachaPool()) rarities.insert(world.catalog().findUnitKind(id)->rarity);
    // The sets must match exactly, so a pool that held a unit of rarity 5 would fail as well.
    EXPECT_EQ(rarities, (std::set<int>{2, 3, 4, 6}));
}

}  // namespace

TEST_F(WorldTest, ARegistrationsPartnerAndEveryReportedStepAreToldAndTheStepsKeptInOrder) {
    std::vector<std::string> told;
    world.setAnnouncer([&told](const std::string& line) { told.push_back(line); });
    sandbox::PlayerRecord& player = world.registerPlayer("Sprout", 2, 1000);
    world.reportTutorialStep(player, "T100_0010");
    world.reportTutorialStep(player, "T100_0050");
    const std::string id = std::to_string(player.userId);
    const std::vector<std::string> expected = {"registered: user_id " + id + " partner 2",
                                               "tutorial step: user_id " + id + " T100_0010",
                                               "tutorial step: user_id " + id + " T100_0050"};
    EXPECT_EQ(told, expected);
    // The tutorial field holds the latest step, while the list keeps the earlier ones too.
    EXPECT_EQ(player.tutorial, "T100_0050");
    EXPECT_EQ(player.tutorialSteps, (std::vector<std::string>{"T100_0010", "T100_0050"}));
}
