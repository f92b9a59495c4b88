/*
 * Feeds room descriptions as JSON text into a PartyRoomData and checks the room, its members,
 * their decks and the readiness answers. Small builders write the JSON, and the fixture parses it
 * and passes it on. The fixture keeps one data object for a whole test, so successive reads show
 * what a later message replaces and what it leaves alone. Master data, own user id and own guild
 * are set before each test because levels, power, ownIndex and isMyTeam depend on them.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Dungeon/PartyRoomData.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"

namespace {

constexpr int kOwnUserId = 700;
constexpr int kOwnGuild = 31;

// Kinds 10 and 11 stay at level 1 (their power is the sum of their first values); the player
// levels are reached at 10, 30 and 60 experience.
const char* const kMasterDocument = R"({
  "user_status_master": [{"xp": 0}, {"xp": 10}, {"xp": 30}, {"xp": 60}],
  "kivs": {
    "10": {"id": 10, "max_lv": 1, "init_hp": 100, "max_hp": 100, "init_atk": 20, "max_atk": 20,
           "init_int": 3, "max_int": 3},
    "11": {"id": 11, "max_lv": 1, "init_hp": 50, "max_hp": 50, "init_atk": 5, "max_atk": 5,
           "init_int": 1, "max_int": 1}
  }
})";

// The deck goes in as raw JSON, so it must be a complete value; the tests also use this to pass
// lists of units. The name is always P followed by the user id.
std::string member(int userId, int status, const std::string& deck = "[]", int xp = 0, int teamId = 0) {
    return R"({"xp":)" + std::to_string(xp) + R"(,"name":"P)" + std::to_string(userId) + R"(","user_id":)" +
           std::to_string(userId) + R"(,"status":)" + std::to_string(status) + R"(,"team_id":)" +
           std::to_string(teamId) + R"(,"deck":)" + deck + "}";
}

// The extra text follows the closing bracket of the members, so it has to begin with a comma when
// it is not empty.
std::string room(const std::string& members, int stageId = 5, const std::string& more = "") {
    return R"({"room_key":123456,"status":1,"stage_id":)" + std::to_string(stageId) +
           R"(,"stage_name":"Gate","area_name":"Vale","area_id":2,"members":[)" + members + "]" + more + "}";
}

class PartyRoomDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kivtest::loadMasterData(kMasterDocument));
        kiv::SaveDataManager::getInstance()->setUserId(kOwnUserId);
        kiv::SaveDataManager::getInstance()->setAccountId("acct-room-2");
        DataManager::getInstance()->getPlayer()->team->setTeamId(kOwnGuild);
    }
    void TearDown() override { kivtest::clearMasterData(); }

    // A failed parse ends only this helper, not the test that called it. The document is local, so
    // data must not depend on it after the read.
    void read(const std::string& text) {
        rapidjson::Document document;
        document.Parse(text.c_str());
        ASSERT_FALSE(document.HasParseError()) << text;
        data.readRoom(document);
    }

    engine::testing::Harness harness;
    PartyRoomData data;
};

TEST_F(PartyRoomDataTest, ARoomDescriptionFillsTheRoomItsMembersAndTheirDecks) {
    const std::string deck =
        R"([{"kiv_id":11,"xp":0,"skill_lv":2,"action_xp":4,"nature":3},{"kiv_id":10,"xp":0,"skill_lv":1,"action_xp":0,"nature":1}])";
    // Experience 35 lies between the thresholds 30 and 60, which makes the host level 3; the own
    // user's 9 is below 10 and stays at level 1. Guild 44 differs from the own guild 31, so only
    // the host counts as a team mate.
    read(room(member(900, 0, deck, 35, kOwnGuild) + "," + member(kOwnUserId, 1, "[]", 9, 44), 5,
              R"(,"raid_team_id":8,"is_hard":true,"bg":"vault")"));
    EXPECT_EQ(data.roomNumber, 123456);
    EXPECT_EQ(data.raidTeamId, 8);
    EXPECT_TRUE(data.isWaiting());
    EXPECT_EQ(data.stage.id, 5);
    EXPECT_EQ(data.stage.name, "Gate");
    EXPECT_EQ(data.stage.areaName, "Vale");
    EXPECT_EQ(data.stage.areaId, 2);
    EXPECT_TRUE(data.stage.isHard);
    EXPECT_EQ(data.stage.bg, "vault");
    ASSERT_EQ(data.members.size(), 2u);
    EXPECT_EQ(data.ownIndex, 1);

    const PartyRoomData::Member& host = data.members[0];
    EXPECT_EQ(host.name, "P900");
    EXPECT_EQ(host.level, 3);
    // The leader is the first unit of the deck as sent, not the lowest id.
    EXPECT_EQ(host.leaderKivId, 11);
    // Unit 11 gives 50 + 5 + 1 = 56 and unit 10 gives 100 + 20 + 3 = 123.
    EXPECT_EQ(host.power, 56 + 123);
    EXPECT_TRUE(host.isMyTeam);
    ASSERT_EQ(host.deck.size(), 2u);
    EXPECT_EQ(host.deck[0]->actionXp, 4);
    EXPECT_EQ(host.deck[0]->natureId, 3);

    const PartyRoomData::Member& own = data.members[1];
    EXPECT_EQ(own.level, 1);
    EXPECT_EQ(own.power, 0);
    // With an empty deck the leader id falls back to 1 and the power to 0.
    EXPECT_EQ(own.leaderKivId, 1);
    EXPECT_FALSE(own.isMyTeam);
    EXPECT_EQ(own.status, 1);
    EXPECT_TRUE(data.isReady());
}

TEST_F(PartyRoomDataTest, TheOwnIndexStaysWhenTheOwnUserDropsOutAndTheStageIsTakenOnce) {
    // The first member is the host, whose status 0 does not stop the room from being all ready;
    // the others need status 1. Three members do not fill a room, four do.
    read(room(member(1, 0) + "," + member(2, 1) + "," + member(kOwnUserId, 1)));
    EXPECT_EQ(data.ownIndex, 2);
    EXPECT_TRUE(data.isReady());
    EXPECT_TRUE(data.isAllReady());
    EXPECT_FALSE(data.isMembersFull());

    read(room(member(1, 0) + "," + member(2, 0), 99, R"(,"stage_name":"Other")"));
    EXPECT_EQ(data.ownIndex, 2);
    EXPECT_EQ(data.members.size(), 2u);
    EXPECT_FALSE(data.isReady());
    // The kept index 2 lies outside the two members left, so code that needs the own member must
    // go through ownMember and check for null instead of indexing with ownIndex.
    EXPECT_EQ(data.ownMember(), nullptr);
    EXPECT_FALSE(data.isAllReady());
    // The second message carried stage id 99, but the stage of the first read stays.
    EXPECT_EQ(data.stage.id, 5);
    EXPECT_EQ(data.stage.name, "Gate");

    // The own user is back as the fourth member, so the index moves to 3. Status 0 away from the
    // first place means not ready.
    read(room(member(1, 0) + "," + member(2, 2) + "," + member(3, 1) + "," + member(kOwnUserId, 0)));
    EXPECT_TRUE(data.isMembersFull());
    EXPECT_EQ(data.ownIndex, 3);
    EXPECT_FALSE(data.isReady());
    EXPECT_FALSE(data.isAllReady());
}

// Before any read there is no own member, so both answers are false. Afterwards the own user at
// index 0 is ready in spite of status 0, and there is nobody else to wait for.
TEST_F(PartyRoomDataTest, AHostAloneIsReadyAndAllReady) {
    EXPECT_FALSE(data.isAllReady());
    EXPECT_FALSE(data.isReady());
    read(room(member(kOwnUserId, 0)));
    EXPECT_EQ(data.ownIndex, 0);
    EXPECT_TRUE(data.isReady());
    EXPECT_TRUE(data.isAllReady());
}

TEST_F(PartyRoomDataTest, MistypedRoomsAndMembersReadAsDefaults) {
    // A valid room goes first, so that the checks can tell a value kept from before, such as the
    // room number and the stage, from one reset to its default, such as the raid team.
    read(room(member(1, 0)));
    const char* const mistyped[] = {
        R"({"room_key":"654321","raid_team_id":"3","status":"2","stage_id":"7","members":{"a":1}})",
        R"({"room_key":1.5,"status":null,"members":[1,"two",null,[],{"user_id":"9","xp":"10","name":4,)"
        R"("status":true,"team_id":"3","deck":{"kiv_id":10}},{"deck":[7,{"kiv_id":"10","xp":null}]}]})",
    };
    for (const char* text : mistyped) read(text);
    EXPECT_EQ(data.roomNumber, 123456);
    EXPECT_EQ(data.raidTeamId, 0);
    EXPECT_TRUE(data.isWaiting());
    EXPECT_EQ(data.stage.id, 5);
    // Of the six entries only the two objects become members; the number, the string, the null and
    // the array are skipped.
    ASSERT_EQ(data.members.size(), 2u);
    const PartyRoomData::Member& first = data.members[0];
    EXPECT_EQ(first.userId, 0);
    EXPECT_EQ(first.name, "");
    EXPECT_EQ(first.status, 0);
    // Experience given as the string "10" is not converted; as a number it would have made level
    // 2.
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.power, 0);
    EXPECT_EQ(first.leaderKivId, 1);
    // A unit of mistyped numbers is still a unit, of master id 0.
    ASSERT_EQ(data.members[1].deck.size(), 1u);
    EXPECT_EQ(data.members[1].leaderKivId, 0);

    // Anything but an object as the room changes nothing; a message without one neither.
    rapidjson::Document document;
    // In the first message the room is an array; in the second the top level is an array, so it
    // has no room member to look up. Both must leave the two members in place.
    document.Parse(R"({"event":"update","room":[1]})");
    data.readRoomOf(document);
    document.Parse(R"([{"room":{}}])");
    data.readRoomOf(document);
    EXPECT_EQ(data.members.size(), 2u);
}

// Covers copy construction and copy assignment of members. The copies are read only after the
// source is destroyed and the original members are cleared, so a deck that shared its units with
// the source would fail here.
TEST_F(PartyRoomDataTest, ACopyOutlivesItsSourceWithUnitsOfItsOwn) {
    read(room(member(kOwnUserId, 0, R"([{"kiv_id":10,"xp":0,"skill_lv":1,"action_xp":0,"nature":2}])")));
    auto source = std::make_unique<PartyRoomData>(data);
    PartyRoomData copy = *source;
    PartyRoomData::Member assigned;
    assigned = source->members[0];
    ASSERT_EQ(copy.members[0].deck.size(), 1u);
    // Equal contents are not enough: the two decks must hold different unit objects.
    EXPECT_NE(copy.members[0].deck[0], source->members[0].deck[0]);
    source.reset();
    data.members.clear();
    EXPECT_EQ(copy.members[0].deck[0]->getPower(), 123);
    EXPECT_EQ(copy.members[0].deck[0]->natureId, 2);
    EXPECT_EQ(assigned.deck[0]->getId(), 10);
}

}  // namespace
