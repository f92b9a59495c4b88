/*
 * Feeds one player object with server-style JSON and direct setters, then checks what its getters
 * derive: stamina over time, decks, levels, missions, coupons, worlds and the age of a last play.
 * The fixture pins the wall clock to a fixed second before each test, so results that depend on
 * time can be compared exactly. Decks hold positions in the unit box and not units, so the deck
 * tests depend on the order in which the box was filled. Tests that need tables load them first,
 * and the teardown clears them again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/Coupon.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/Mission.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Seams.h"
#include "tests/MasterDataLoading.h"
#include "tests/ParsedJson.h"

namespace {

using kivtest::array;
using kivtest::object;

// Unix seconds. The clock seam takes milliseconds, hence the factor of 1000 at each call. The
// value is below 2147483647, so the casts to int further down keep it whole.
constexpr std::int64_t kServerTime = 1800000000;

// The harness is declared before the player, so it is built first and destroyed last;
// Player::create() needs no further setup in the tests.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::setWallClock(kServerTime * 1000);
        // The fixture holds a reference of its own for the whole test and gives it back in
        // TearDown.
        player->retain();
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so this reference is dropped while the
        // harness still exists.
        player->release();
        kivtest::clearMasterData();
    }

    // A box of n units of kind 0 whose skill levels tell them apart.
    void fillBox(int count) {
        // Each entry differs from the others in action_xp, which is its index: fillBox(2) gives
        // units with actionXp 0 and 1, in that box order.
        std::string units = "[";
        for (int index = 0; index < count; ++index) {
            units += (index ? "," : "") + std::string(R"({"id": 0, "xp": 0, "skill_lv": 0, "action_xp": )") +
                     std::to_string(index) + R"(, "character_id": 0})";
        }
        // The closing bracket is added here, so a count of 0 still gives valid JSON, an empty
        // array.
        player->updateKivsWithArray(array(units + "]"));
    }

    engine::testing::Harness harness;
    Player* player = Player::create();
};

// Stamina is worked out on reading, from the stored value, the time it was stored and the clock;
// one point comes back every 180 seconds.
TEST_F(PlayerTest, StaminaCountsOnFromTheServersValueAndClamps) {
    struct Case {
        int stored;
        int max;
        std::int64_t secondsLater;
        int expected;
    };
    // Only whole steps count: 7199 / 180 is 39, so 10 becomes 49, and one second later it reaches
    // 50. Results stay within 0 and the maximum, so a stored 55 reads as 50 and -5 as 0. A clock
    // behind the stored time takes points away, again by whole steps: -179 changes nothing, -180
    // gives 9.
    const std::vector<Case> cases = {
        {10, 50, 0, 10},     {10, 50, 179, 10},  {10, 50, 180, 11},  {10, 50, 7199, 49},
        {10, 50, 7200, 50},  {10, 50, 99999, 50}, {55, 50, 0, 50},   {55, 50, 999, 50},
        {10, 50, -179, 10},  {10, 50, -180, 9},   {-5, 50, 0, 0},    {0, 50, 360, 2},
    };
    // One player serves all rows, so each row sets all three stored values as well as the clock.
    for (const Case& c : cases) {
        player->setStaminaLastUpdatedValue(c.stored);
        player->setStaminaMax(c.max);
        player->setStaminaLastUpdatedAt(static_cast<int>(kServerTime));
        engine::testing::setWallClock((kServerTime + c.secondsLater) * 1000);
        EXPECT_EQ(player->getStamina(), c.expected) << c.stored << "/" << c.max << " +" << c.secondsLater;
    }
    EXPECT_EQ(Player::getSecondForRecoveringStaminaByOne(), 180);
}

TEST_F(PlayerTest, FullStaminaMomentAndItsNotificationTime) {
    player->setStaminaLastUpdatedValue(10);
    player->setStaminaMax(50);
    player->setStaminaLastUpdatedAt(static_cast<int>(kServerTime));
    // 40 points are missing and each takes 180 seconds, which makes 7200.
    const long full = static_cast<long>(kServerTime) + 7200;
    EXPECT_EQ(player->getTimestampOfStaminaMax(), full);

    struct Case {
        std::int64_t now;
        long expected;
    };
    // The notification time is given only while it is more than 3 seconds ahead: at full - 4 it is
    // still full, from full - 3 onwards it is -1.
    const std::vector<Case> cases = {
        {kServerTime, full}, {full - 4, full}, {full - 3, -1}, {full, -1}, {full + 100, -1},
    };
    for (const Case& c : cases) {
        engine::testing::setWallClock(c.now * 1000);
        EXPECT_EQ(player->getStaminaRecoveredFutureTime(), c.expected) << c.now - full;
    }
}

// A new player has no matching cache, so its decks count as changed until cacheDecks() is called.
TEST_F(PlayerTest, DecksHaveChangedUntilCachedAndAfterAnyChange) {
    EXPECT_TRUE(player->decksHasChanged());
    player->cacheDecks();
    EXPECT_FALSE(player->decksHasChanged());
    EXPECT_EQ(player->getDeckCacheAtIndex(3), (Player::Deck{0, 1, 2, 3, 4, 5}));

    // The current deck index is compared too. Going back to 0 clears the result, so it comes from
    // a comparison with the cache and not from a flag that a setter raises.
    player->setCurrentDeckIndex(2);
    EXPECT_TRUE(player->decksHasChanged());
    player->setCurrentDeckIndex(0);
    EXPECT_FALSE(player->decksHasChanged());

    // Changing one slot of one deck is enough, and writing the same six positions into the cache
    // makes both sides equal again.
    player->setDeckAtIndex({0, 1, 2, 3, 4, -1}, 5);
    EXPECT_TRUE(player->decksHasChanged());
    player->setDeckCacheAtIndex({0, 1, 2, 3, 4, -1}, 5);
    EXPECT_FALSE(player->decksHasChanged());
    player->setDeckCacheAtIndex({0, 1, 2}, 5);  // ignored: not six positions
    EXPECT_FALSE(player->decksHasChanged());
}

TEST_F(PlayerTest, DeckUpdatesNeedSixNumbersAndADeckIndex) {
    struct Case {
        const char* positions;
        int deck;
        Player::Deck expected;
    };
    // Entries that are not numbers are dropped before counting: the fourth row has nine entries,
    // and without "x", null and true six numbers remain. Five or seven numbers leave the deck as
    // it was, 0 to 5. Deck 6 and deck -1 do not exist and read as an empty deck.
    const std::vector<Case> cases = {
        {"[5, 4, 3, 2, 1, 0]", 1, {5, 4, 3, 2, 1, 0}},
        {"[5, 4, 3, 2, 1]", 1, {0, 1, 2, 3, 4, 5}},
        {"[5, 4, 3, 2, 1, 0, 7]", 1, {0, 1, 2, 3, 4, 5}},
        {R"([9, "x", -1, null, -1, true, -1, -1, 2])", 1, {9, -1, -1, -1, -1, 2}},
        {"[5, 4, 3, 2, 1, 0]", 6, {}},
        {"[5, 4, 3, 2, 1, 0]", -1, {}},
    };
    for (const Case& c : cases) {
        // A new player for each row, so that a refused update shows as the untouched starting
        // deck.
        Player* fresh = Player::create();
        // The result is true for the refused updates as well, so it does not tell a caller whether
        // the deck was written.
        EXPECT_TRUE(fresh->updateDeckWithArrayAtIndex(array(c.positions), c.deck));
        EXPECT_EQ(fresh->getDeckAtIndex(c.deck), c.expected) << c.positions << " deck " << c.deck;
        for (int other = 0; other < Player::kDeckCount; ++other) {
            // For deck 6 and deck -1 nothing is skipped here, which proves that a bad index does
            // not spill into a real deck.
            if (other != c.deck) {
                EXPECT_EQ(fresh->getDeckAtIndex(other), (Player::Deck{0, 1, 2, 3, 4, 5}));
            }
        }
    }
}

TEST_F(PlayerTest, DeckSlotsNameBoxPositions) {
    fillBox(4);
    ASSERT_EQ(player->kivCount, 4);
    const std::vector<kiv::Kiv*> box = player->getKivs();
    // With four units in the box, -1 is an empty slot and 7 points past the end; both read as
    // null. Position 1 may stand twice and gives the same unit twice.
    player->setDeckAtIndex({3, -1, 0, 7, 1, 1}, 2);

    const std::vector<kiv::Kiv*> expected = {box[3], nullptr, box[0], nullptr, box[1], box[1]};
    EXPECT_EQ(player->getDeckKivs(2), expected);
    EXPECT_EQ(player->getKivAtIndexFromDeck(1, 2), nullptr);  // empty slot
    EXPECT_EQ(player->getKivAtIndexFromDeck(6, 2), nullptr);
    EXPECT_EQ(player->getKivAtIndexFromDeck(0, 6), nullptr);
    EXPECT_EQ(player->getDeckKivs(-1), std::vector<kiv::Kiv*>(6, nullptr));
    // Deck 0 still holds 0 to 5, so its last two slots find no unit in a box of four.
    EXPECT_EQ(player->getCurrentDeckKivs(), (std::vector<kiv::Kiv*>{box[0], box[1], box[2], box[3], nullptr, nullptr}));
    player->setCurrentDeckIndex(2);
    EXPECT_EQ(player->getCurrentDeckKivs(), expected);

    // The question is about the stored number and not about a unit: 7 is in the deck although the
    // box has no such position.
    EXPECT_TRUE(player->isInDeck(7, 2));
    EXPECT_FALSE(player->isInDeck(2, 2));
    // Without a deck index more than the current deck is searched: deck 2 is current and lacks
    // position 2, yet the answer is true because the other decks hold it.
    EXPECT_TRUE(player->isInDeck(2));
    EXPECT_FALSE(player->isInDeck(6));
    EXPECT_FALSE(player->isInDeck(0, 6));
}

TEST_F(PlayerTest, BoxIsReplacedWholeAndReferencesAreHeld) {
    fillBox(2);
    kiv::Kiv* kept = player->getKivs()[1];
    // This extra reference keeps the unit alive after the box lets go of it, so that its count can
    // still be read.
    kept->retain();
    const unsigned held = kept->getReferenceCount();
    fillBox(3);
    EXPECT_EQ(kept->getReferenceCount(), held - 1);  // the old box released its unit
    kept->release();
    ASSERT_EQ(player->kivCount, 3);
    // The third unit of the new box carries index 2, so the new entries replaced the old two and
    // were not added behind them.
    EXPECT_EQ(player->getKivs()[2]->actionXp, 2);

    // The "kivs" key of a whole server answer replaces the box in the same way as the direct call.
    player->updateData(object(R"({"kivs": [{"id": 0, "xp": 0, "skill_lv": 0, "action_xp": 9, "character_id": 0}]})"));
    ASSERT_EQ(player->kivCount, 1);
    EXPECT_EQ(player->getKivs()[0]->actionXp, 9);
    // An entry short of a number still takes its box position, so that the decks keep pointing
    // at the units the server meant.
    player->updateData(object(R"({"kivs": [{"id": 0}, {"id": 0, "xp": 0, "skill_lv": 0, "action_xp": 4,
        "character_id": 0}]})"));
    ASSERT_EQ(player->kivCount, 2);
    EXPECT_EQ(player->getKivs()[1]->actionXp, 4);
    player->setKivs({});
    EXPECT_EQ(player->kivCount, 0);
}

TEST_F(PlayerTest, UnitEntriesReadEachFieldAsANumberInAnyOrder) {
    // Unit 7 refers to skill 3 through skill_id, so both rows are loaded together, before any
    // entry is read.
    ASSERT_TRUE(kivtest::loadMasterData(R"({"skills": {"3": {"id": 3, "cooldown": 9, "lv_max": 10}},
        "kivs": {"7": {"id": 7, "max_lv": 1, "skill_id": 3}}})"));
    struct Case {
        const char* entry;
        int id, exp, skillLv, actionXp, natureId;
    };
    // Keys must match exactly, so "ID" and "skill_lv " with its trailing space are not found, and
    // unknown keys are ignored. A missing field or one that is not a number reads as 0, even the
    // string "5". Fractions are cut towards zero, 12.9 to 12 and -3.7 to -3, and 1e12 is held at
    // the largest int. An entry that is no object still gives a unit, with zeros.
    const Case cases[] = {
        {R"({"id": 7, "xp": 5, "skill_lv": 2, "action_xp": 30, "character_id": 4})", 7, 5, 2, 30, 4},
        {R"({"character_id": 4, "extra": "x", "action_xp": 30, "skill_lv": 2, "xp": 5, "id": 7})", 7, 5, 2, 30, 4},
        {R"({"id": 7, "xp": "5", "skill_lv": true, "action_xp": null, "character_id": [1]})", 7, 0, 0, 0, 0},
        {R"({"id": 7.9, "xp": 12.9, "action_xp": 1e12, "character_id": -3.7})", 7, 12, 0, 2147483647, -3},
        {R"({"ID": 7, "x": 5, "skill_lv ": 2})", 0, 0, 0, 0, 0},
        {R"("not an entry")", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        player->updateKivsWithArray(array(std::string("[") + c.entry + "]"));
        ASSERT_EQ(player->kivCount, 1);
        const kiv::Kiv* unit = player->getKivs()[0];
        EXPECT_EQ(unit->getId(), c.id);
        EXPECT_EQ(unit->exp, c.exp);
        EXPECT_EQ(unit->skillLv, c.skillLv);
        EXPECT_EQ(unit->actionXp, c.actionXp);
        EXPECT_EQ(unit->natureId, c.natureId);
    }
}

// One full answer sets the members, then two partial ones show which of them survive.
TEST_F(PlayerTest, UpdateDataWritesOnlyThePresentKeys) {
    player->updateData(object(R"({"user_id": 7, "name": "Rin", "coin": 100, "vc": 5, "lv": 12, "xp": 1234.5,
        "power": 900, "comment": "hello", "friend_point": 30, "material": 8, "avatar_kiv_id": 10,
        "last_stamina": 20, "stamina_max": 60, "stamina_last_updated_at": 1700000000, "last_play_at": 1700000100,
        "box_capacity": 100, "deck_capacity": 80, "team_scale": 2, "atmosphere1": 3, "atmosphere2": 4,
        "play_time": 5, "deck3": [1, 2, 3, 4, 5, 6], "current_deck": 3})"));
    EXPECT_EQ(player->getPlayerId(), 7);
    EXPECT_EQ(player->getName(), "Rin");
    EXPECT_EQ(player->getCoin(), 100);
    EXPECT_EQ(player->getVirtualCurrency(), 5);
    EXPECT_EQ(player->getLv(), 12);
    EXPECT_DOUBLE_EQ(player->getXp(), 1234.5);
    EXPECT_EQ(player->getPower(), 900);
    EXPECT_EQ(player->getComment(), "hello");
    EXPECT_EQ(player->getFriendPoint(), 30);
    EXPECT_EQ(player->getMaterial(), 8);
    EXPECT_EQ(player->getAvatarKivId(), 10);
    EXPECT_EQ(player->getStaminaLastUpdatedValue(), 20);
    EXPECT_EQ(player->getStaminaMax(), 60);
    EXPECT_EQ(player->getStaminaLastUpdatedAt(), 1700000000);
    EXPECT_EQ(player->getLastLogin(), 1700000100);
    EXPECT_EQ(player->getBoxSize(), 100);
    EXPECT_EQ(player->getDeckCapacity(), 80);
    EXPECT_EQ(player->getProfileTeamScale(), 2);
    EXPECT_EQ(player->getProfileAtmosphere1(), 3);
    EXPECT_EQ(player->getProfileAtmosphere2(), 4);
    EXPECT_EQ(player->getProfilePlaytime(), 5);
    // Deck numbers in the answer start at 1 and indexes at 0, so "deck3" fills index 2 and
    // "current_deck": 3 selects index 2.
    EXPECT_EQ(player->getDeckAtIndex(2), (Player::Deck{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(player->getCurrentDeckIndex(), 2);

    // Absent and mistyped keys leave their members; unlike the guild reader, nothing resets.
    player->updateData(object(R"({"coin": "lots", "name": 3, "xp": true, "current_deck": 0, "deck": [1, 2]})"));
    EXPECT_EQ(player->getCoin(), 100);
    EXPECT_EQ(player->getName(), "Rin");
    EXPECT_DOUBLE_EQ(player->getXp(), 1234.5);
    EXPECT_EQ(player->getLv(), 12);
    EXPECT_EQ(player->getCurrentDeckIndex(), 2);  // deck number 0 is ignored
    EXPECT_EQ(player->getDeckAtIndex(0), (Player::Deck{0, 1, 2, 3, 4, 5}));

    // The current deck is the one value here that a missing key does change: a present 0 left the
    // index at 2, but no key at all sends it back to 0.
    player->updateData(object(R"({"coin": 1})"));
    EXPECT_EQ(player->getCurrentDeckIndex(), 0);  // no deck number reads as the first deck
    EXPECT_EQ(player->getName(), "Rin");
}

TEST_F(PlayerTest, LevelsFromTheLevelTable) {
    ASSERT_TRUE(kivtest::loadMasterData(R"({"user_status_master": [{"xp": 0}, {"xp": 10}, {"xp": 30}, {"xp": 60}]})"));
    struct Case {
        int experience;
        int level;
    };
    // The level is the number of rows whose xp has been reached, held between 1 and 3: 29 reaches
    // 0 and 10 and gives level 2. Four rows allow levels up to 3, so 60 still gives 3, and -5
    // gives 1.
    for (const Case& c : std::vector<Case>{{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 3}, {-5, 1}}) {
        EXPECT_EQ(Player::lvFromExp(c.experience), c.level) << c.experience;
    }
    // Level 3 needs the xp of the third row.
    EXPECT_EQ(Player::requiredExp(3), 30);
    player->setLv(2);
    EXPECT_FALSE(player->isLevelMax());
    player->setLv(3);
    EXPECT_TRUE(player->isLevelMax());
}

TEST_F(PlayerTest, MissionCountsAndLookupsByKind) {
    // Before the first update every query must answer with zero or an empty list, and marking an
    // empty list as read must be accepted.
    EXPECT_EQ(player->getMissionCount(), 0);
    EXPECT_EQ(player->getAchievedMissionCount(), 0);
    EXPECT_EQ(player->getUnreceivedMissionNum(), 0);
    EXPECT_TRUE(player->getMissions().empty());
    EXPECT_TRUE(player->getMissionsByType(Mission::kMissionTypeAll, true).empty());
    player->setReadToMissions({});

    std::vector<Mission*>* list = player->updateMissions(object(R"({
        "level": [{"id": 2, "status": 0}, {"id": 9, "status": 1}],
        "login": [{"id": 5, "status": 10}, {"id": 3, "status": 0}]})"));
    // The returned pointer leads to a list equal to the one getMissions() gives.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(player->getMissionCount(), 4);
    EXPECT_EQ(player->getMissions(), *list);

    // With true the ids come out highest first across both kinds; with false the level missions
    // come out lowest first.
    std::vector<int> ids;
    for (const Mission* mission : player->getMissionsByType(Mission::kMissionTypeAll, true)) ids.push_back(mission->id);
    EXPECT_EQ(ids, (std::vector<int>{9, 5, 3, 2}));
    ids.clear();
    for (const Mission* mission : player->getMissionsByType(Mission::kMissionTypeLevel, false)) ids.push_back(mission->id);
    EXPECT_EQ(ids, (std::vector<int>{2, 9}));

    // One mission of each kind is unreceived, 2 in all, while 3 of the 4 count as achieved, so
    // neither number can stand in for the other.
    EXPECT_EQ(player->getUnreceivedMissionNum(), 2);
    EXPECT_EQ(player->getUnreceivedMissionNumByType(Mission::kMissionTypeLogin), 1);
    EXPECT_EQ(player->getUnreceivedMissionNumByType(Mission::kMissionTypeChat), 0);
    EXPECT_EQ(player->getAchievedMissionCount(), 3);  // every status but in progress

    // An update replaces the missions of all kinds, also those the new answer does not mention:
    // four become one.
    player->updateMissions(object(R"({"chat": [{"id": 1, "status": 1}]})"));
    EXPECT_EQ(player->getMissionCount(), 1);
}

TEST_F(PlayerTest, CouponsByStatus) {
    Coupon* present = Coupon::couponFromDictionary(object(R"({"user_id": 1, "created_at": 2, "body": "b"})"));
    ASSERT_NE(present, nullptr);
    // Each status has its own list, so filling 0 leaves 1 empty. Only 0 and 1 exist; other values
    // throw on reading as well as on writing.
    player->setCoupons({present}, 0);
    EXPECT_EQ(player->getCoupons(0), std::vector<Coupon*>{present});
    EXPECT_TRUE(player->getCoupons(1).empty());
    EXPECT_THROW(player->getCoupons(2), std::runtime_error);
    EXPECT_THROW(player->setCoupons({}, -1), std::runtime_error);
    player->setCoupons({present}, 1);
    EXPECT_EQ(player->getCoupons(1), std::vector<Coupon*>{present});
}

TEST_F(PlayerTest, AvailableWorldsAndTheNextOne) {
    player->setAvailableWorld(1, true, false);
    // World 3 is recorded but not available, which differs from world 2, which was never set; both
    // must be passed over.
    player->setAvailableWorld(3, false, false);
    player->setAvailableWorld(4, true, true);
    EXPECT_TRUE(player->isAvailableWorld(1));
    EXPECT_FALSE(player->isAvailableHardMode(1));
    EXPECT_TRUE(player->isAvailableHardMode(4));
    EXPECT_FALSE(player->isAvailableWorld(2));
    EXPECT_FALSE(player->isAvailableHardMode(2));
    struct Case {
        int from;
        int next;
    };
    // The next world is the available one with the nearest higher id, and past the highest the
    // search starts again at the lowest: 1 goes to 4, and 4 and 99 go to 1. The starting id need
    // not be a known world.
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 1}, {99, 1}}) {
        EXPECT_EQ(player->getNextWorldId(c.from), c.next) << c.from;
    }
}

TEST_F(PlayerTest, LastPlayInDaysHoursOrMinutes) {
    struct Case {
        long secondsAgo;
        int count;
        const char* image;
    };
    // Minutes are used below an hour, hours below a day and days from there on, each rounded down:
    // 7800 seconds are 2 hours, 86399 are 23 hours.
    const std::vector<Case> cases = {
        {30, 0, "team/minutes_ago.png"},     {59 * 60 + 59, 59, "team/minutes_ago.png"},
        {2 * 3600 + 600, 2, "team/hours_ago.png"}, {86399, 23, "team/hours_ago.png"},
        {86400 * 3 + 5, 3, "team/days_ago.png"},
    };
    for (const Case& c : cases) {
        // No row expects -7, so a count that was never written would show, even where 0 is
        // expected.
        int count = -7;
        std::string image;
        Player::getLastLoginData(static_cast<long>(kServerTime) - c.secondsAgo, &count, image);
        EXPECT_EQ(count, c.count) << c.secondsAgo;
        EXPECT_EQ(image, c.image) << c.secondsAgo;
    }
}

TEST_F(PlayerTest, NewPlayerHoldsAnEmptyGuild) {
    // The guild object exists from the start, so isBelong() can be asked without a null check.
    ASSERT_NE(player->team, nullptr);
    EXPECT_FALSE(player->team->isBelong());
    for (int deck = 0; deck < Player::kDeckCount; ++deck) {
        EXPECT_EQ(player->getDeckAtIndex(deck), (Player::Deck{0, 1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(player->kivCount, 0);
    EXPECT_EQ(player->getCurrentDeckIndex(), 0);
}

}  // namespace
