/*
 * Feeds JSON text to Mission::updateData and checks the missions that come back, the reward text
 * built for them and the id lists kept in UserDefault. Tests go through the fixture's update(),
 * which keeps ownership of the missions, so a test can work with plain pointers until it ends.
 * Read marks carry over between updates: the stored read ids decide which arriving stage missions
 * are unread, and showing a mission moves its id from the unread list to the read one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/KivMasterDataManager.h"
#include "Classes/Mission.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"

namespace {

namespace testing = engine::testing;

class MissionTest : public ::testing::Test {
protected:
    testing::Harness harness;
    std::vector<std::unique_ptr<Mission>> owned;

    // The masters are static, so a kind changed by one test would still be there for the next one
    // without this.
    void TearDown() override { kiv::KivMasterDataManager::masters.clear(); }

    // The returned pointers are borrowed. The fixture frees the missions when the test ends, so a
    // test must not delete them.
    std::vector<Mission*> update(const std::string& json) {
        engine::Dictionary* dictionary = engine::json::parseDictionary(json);
        EXPECT_NE(dictionary, nullptr) << json;
        std::vector<Mission*> missions = Mission::updateData(dictionary);
        for (Mission* mission : missions) {
            owned.emplace_back(mission);
        }
        return missions;
    }

    // The default text tells a key that was never written from one that holds an empty list, which
    // is stored as an empty string.
    static std::string stored(const std::string& key) {
        return engine::UserDefault::getInstance()->getStringForKey(key, "<absent>");
    }
};

TEST_F(MissionTest, KindsFollowTheListOrderAndIcons) {
    // The keys stand in the reverse of the expected order, so a result that merely followed the
    // text would fail. The string inside "level" and the whole "unknown" list must add nothing,
    // which leaves nine missions.
    const std::vector<Mission*> missions = update(R"({
        "each_stage_clear_count": [{"id": 8, "stage_id": 4321}],
        "room_clear_count": [{"id": 7}],
        "join_clear_count": [{"id": 6}],
        "stage_clear_count": [{"id": 5}],
        "chat": [{"id": 4}],
        "login": [{"id": 3}],
        "level": [{"id": 2}, "not a mission", {"id": 22}],
        "stage": [{"id": 1, "stage": {"id": 77, "name": "s", "area_name": "a", "stamina": 9, "wave_num": 3,
                                      "is_hard": true, "clear": true}}],
        "unknown": [{"id": 99}]})");
    struct Expected {
        int id;
        Mission::kMissionType kind;
        const char* icon;
    };
    // Within one kind the order of the JSON list holds, so 2 comes before 22. Four kinds share the
    // battle icon, so the icon alone does not tell the kind.
    const std::vector<Expected> expected = {
        {1, Mission::kMissionTypeStage, "MissionCCB/images/mission_icon_battle.png"},
        {2, Mission::kMissionTypeLevel, "MissionCCB/images/mission_icon_level.png"},
        {22, Mission::kMissionTypeLevel, "MissionCCB/images/mission_icon_level.png"},
        {3, Mission::kMissionTypeLogin, "MissionCCB/images/mission_icon_login.png"},
        {4, Mission::kMissionTypeChat, "MissionCCB/images/mission_icon_chat.png"},
        {5, Mission::kMissionTypeStageClearCount, "MissionCCB/images/mission_icon_battle.png"},
        {6, Mission::kMissionTypeJoinClearCount, "MissionCCB/images/mission_icon_guild.png"},
        {7, Mission::kMissionTypeRoomClearCount, "MissionCCB/images/mission_icon_battle.png"},
        {8, Mission::kMissionTypeEachStageClearCount, "MissionCCB/images/mission_icon_battle.png"},
    };
    // A wrong count has to stop the test here, because the loop indexes missions by the expected
    // size.
    ASSERT_EQ(missions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(missions[i]->id, expected[i].id) << i;
        EXPECT_EQ(missions[i]->kind, expected[i].kind) << i;
        EXPECT_EQ(missions[i]->getIconName(), expected[i].icon) << i;
    }

    const Dungeon::Stage& stage = missions[0]->stage;
    EXPECT_EQ(stage.id, 77);
    EXPECT_EQ(stage.name, "s");
    EXPECT_EQ(stage.areaName, "a");
    EXPECT_EQ(stage.stamina, 9);
    EXPECT_EQ(stage.waveNum, 3);
    EXPECT_FALSE(stage.isHard) << "a mission's stage reads only its own five keys";
    EXPECT_FALSE(stage.clear);
    // "stage_id" fills in the id of the mission's stage and nothing else. A level mission carries
    // no stage, so its stage id stays 0.
    EXPECT_EQ(missions[8]->stage.id, 4321);
    EXPECT_TRUE(missions[8]->stage.name.empty());
    EXPECT_EQ(missions[1]->stage.id, 0);
}

TEST_F(MissionTest, ValuesStatusesAndRewardText) {
    // Gives kind 501 a name that the reward texts can show. Kind 999, which the third mission also
    // rewards, gets none.
    kivtest::changeKind(501, [](kiv::KivMasterData& kind) { kind.name = "ドラゴン"; });
    // The fourth mission holds values of the wrong type: a numeric description reads as empty, a
    // status given as text reads like status 0, and a can_challenge of 1 is not taken as true.
    const std::vector<Mission*> missions = update(R"({"level": [
        {"id": 1, "description": "Lv10", "threshold": 10, "user_progress": 4, "can_challenge": true,
         "vc": 100, "coin": 2000, "status": 1},
        {"id": 2, "coin": 300, "kiv_ids": [501], "status": 0},
        {"id": 3, "material": 50, "kiv_ids": [501, 999], "status": 10},
        {"id": 4, "vc": 0, "coin": -5, "description": 7, "status": "1", "can_challenge": 1}]})");
    ASSERT_EQ(missions.size(), 4u);
    const Mission& first = *missions[0];
    EXPECT_EQ(first.description, "Lv10");
    EXPECT_EQ(first.threshold, 10);
    EXPECT_EQ(first.userProgress, 4);
    EXPECT_TRUE(first.canChallenge);
    EXPECT_EQ(first.rewardVc, 100);
    EXPECT_EQ(first.rewardCoin, 2000);
    EXPECT_TRUE(first.isRead);

    struct Expected {
        Mission::kMissionStatus status;
        const char* rewardText;
    };
    // Each reward part ends in a space. The third text ends in two, because 501 adds its name and
    // a space while the nameless 999 adds only the space. Amounts of 0 and -5 add no part, so the
    // fourth text is empty.
    const std::vector<Expected> expected = {
        {Mission::kMissionStatusInProgress, "レアストーン×100 ゴールド×2000 "},
        {Mission::kMissionStatusUnreceived, "ゴールド×300 ドラゴン "},
        {Mission::kMissionStatusReceived, "ギルド資材×50 ドラゴン  "},
        {Mission::kMissionStatusUnreceived, ""},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(missions[i]->status, expected[i].status) << i;
        EXPECT_EQ(missions[i]->rewardText, expected[i].rewardText) << i;
    }
    EXPECT_EQ(missions[2]->rewardKivIds, (std::vector<int>{501, 999}));
    EXPECT_TRUE(missions[3]->description.empty());
    EXPECT_FALSE(missions[3]->canChallenge);

    const std::vector<Mission*> unreceived = Mission::getUnreceiveds(&missions);
    ASSERT_EQ(unreceived.size(), 2u);
    EXPECT_EQ(unreceived[0]->id, 2);
    EXPECT_EQ(unreceived[1]->id, 4);
    EXPECT_TRUE(Mission::getUnreceiveds(nullptr).empty());
}

TEST_F(MissionTest, StageMissionsArriveUnreadUntilShown) {
    // This must come before update(), which compares the arriving stage ids with the stored read
    // ids: 12 is already read, 15 and 31 are not.
    Mission::setReadIds({12});
    const std::vector<Mission*> missions = update(R"({
        "stage": [{"id": 12}, {"id": 15}, {"id": 31}],
        "login": [{"id": 40}]})");
    ASSERT_EQ(missions.size(), 4u);
    EXPECT_TRUE(missions[0]->isRead);
    EXPECT_FALSE(missions[1]->isRead);
    EXPECT_FALSE(missions[2]->isRead);
    EXPECT_TRUE(missions[3]->isRead) << "only stage missions can be unread";
    EXPECT_EQ(stored("unread_mission_ids"), "15,31");
    EXPECT_TRUE(testing::logs().contains("key : unread_mission_ids, value : 15,31"));

    // Showing the mission with id 15 changes three things together: its own flag, the unread list,
    // which shrinks to 31, and the read list, which grows to 12,15.
    Mission::setReadTo(&missions, {missions[1]});
    EXPECT_TRUE(missions[1]->isRead);
    EXPECT_FALSE(missions[2]->isRead);
    EXPECT_EQ(stored("unread_mission_ids"), "31");
    EXPECT_EQ(stored("read_mission_ids"), "12,15");

    Mission::setReadTo(&missions, {missions[1], missions[0]});
    EXPECT_EQ(stored("read_mission_ids"), "12,15") << "no id is added twice";

    // The marks survive reopening the store, and the next list arrives with them.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(Mission::getReadIds(), (std::vector<int>{12, 15}));
    const std::vector<Mission*> again = update(R"({"stage": [{"id": 15}, {"id": 31}]})");
    EXPECT_TRUE(again[0]->isRead);
    EXPECT_FALSE(again[1]->isRead);
    EXPECT_EQ(Mission::getUnreadIds(), (std::vector<int>{31}));

    // A stage mission no longer sent drops out of the unread list.
    update(R"({"stage": [{"id": 15}]})");
    // Only 15 was sent and it is already read, so the stored list is rewritten as empty instead of
    // staying at 31.
    EXPECT_EQ(stored("unread_mission_ids"), "");
}

TEST_F(MissionTest, StoredIdListsReadLeniently) {
    struct Case {
        const char* text;
        std::vector<int> ids;
    };
    // Empty pieces between commas are skipped, a piece without leading digits counts as 0,
    // trailing letters are dropped, and a number too large for an int stops at 2147483647.
    const std::vector<Case> cases = {
        {"", {}},           {"12,15,31", {12, 15, 31}}, {"3,,7", {3, 7}}, {",5,", {5}},
        {"x,8", {0, 8}},    {"9abc,-4", {9, -4}},       {"99999999999", {2147483647}},
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey("unread_mission_ids", c.text);
        EXPECT_EQ(Mission::getUnreadIds(), c.ids) << c.text;
    }
    Mission::setIntVecForKey({}, "read_mission_ids");
    EXPECT_EQ(stored("read_mission_ids"), "");
    Mission::setIntVecForKey({1, -2, 30}, "read_mission_ids");
    EXPECT_EQ(stored("read_mission_ids"), "1,-2,30");
}

}  // namespace
