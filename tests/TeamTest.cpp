/*
 * Checks how a team is filled from parsed server-style JSON, and what survives updates, copies and
 * resets. updateData() writes the plain fields from each object it gets, so an absent key resets
 * them, while buildings are merged and members stay when no list comes. updateMember() replaces
 * the member list. Copies of a team share the member records but keep lists of their own. The
 * tests that read deck units depend on the master data the fixture loads, since a unit's skill
 * level is kept only for a skill with a cooldown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"
#include "tests/ParsedJson.h"

namespace {

using kivtest::array;
using kivtest::object;

// Two unit kinds whose skill has a cooldown, so that the skill level is kept.
const char* const kUnits = R"({
  "skills": {"100": {"id": 100, "name": "Fang", "cooldown": 5, "lv_max": 10}},
  "kivs": {
    "10": {"id": 10, "element": "fire", "max_lv": 50, "xp_type": 1000000, "skill_id": 100},
    "11": {"id": 11, "element": "water", "max_lv": 50, "xp_type": 1000000, "skill_id": 100}
  }
})";

// The harness is a member, so it exists before SetUp() loads the master data and is destroyed
// after TearDown() has cleared it. The master data lives outside the fixture, so without the
// clearing it would carry over into the next test.
class TeamTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test goes on with units
    // that were not loaded.
    void SetUp() override { ASSERT_TRUE(kivtest::loadMasterData(kUnits)); }
    void TearDown() override { kivtest::clearMasterData(); }

    engine::testing::Harness harness;
};

TEST_F(TeamTest, NewGuildBelongsNowhere) {
    const Team team;
    EXPECT_FALSE(team.isBelong());
    EXPECT_FALSE(team.isLeader());
    EXPECT_FALSE(team.isMemberUpdated());
    // A new team does not use -1 for every field: the minimum level starts at 9999, and the member
    // count and leader avatar at 0.
    EXPECT_EQ(team.getMinLevel(), 9999);
    EXPECT_EQ(team.getMemberCount(), 0);
    EXPECT_EQ(team.leaderAvatarKivId, 0);
    for (int value : {team.getTeamId(), team.getPower(), team.getMaxMemberCount(), team.getTeamRank(),
                      team.getLeaderUserId(), team.getAcceptPolicy(), team.getAtmosphere1(), team.getAtmosphere2(),
                      team.getPlayTime(), team.getForBeginner()}) {
        EXPECT_EQ(value, -1);
    }
    EXPECT_EQ(team.getCreatedAt(), -1);
    EXPECT_EQ(team.getIntroductionUpdatedAt(), -1);
    EXPECT_EQ(team.name, "");
    EXPECT_EQ(team.getIntroduction(), "");
    EXPECT_EQ(team.getLeaderName(), "");
    EXPECT_FALSE(team.isBuildingEmpty());
    // The table has a row for each of 3 building types and a column for each of 6 elements, the
    // first being "none". It keeps its full size when there are no buildings, so callers must
    // check each pointer for null.
    const Building::Table table = team.getBuildingMap();
    ASSERT_EQ(table.size(), 3u);
    for (const auto& row : table) {
        ASSERT_EQ(row.size(), 6u);
        for (const Building* building : row) EXPECT_EQ(building, nullptr);
    }
    EXPECT_TRUE(team.getMembers().empty());
    EXPECT_EQ(team.getLeaderMember(), nullptr);
}

TEST_F(TeamTest, LeaderIsReadFromEitherForm) {
    // The first object carries both forms with different values. The nested leader wins: 5, "A"
    // and 301 are expected, not the flat 9, "flat" and 9.
    for (const char* json : {R"({"team_id": 12, "leader": {"id": 5, "name": "A", "avatar_kiv_id": 301},
                                 "leader_user_id": 9, "leader_name": "flat", "leader_kiv_id": 9})",
                             R"({"team_id": 12, "leader_user_id": 5, "leader_name": "A", "leader_kiv_id": 301})"}) {
        Team team;
        team.updateData(object(json));
        EXPECT_EQ(team.getTeamId(), 12) << json;
        EXPECT_TRUE(team.isBelong()) << json;
        EXPECT_EQ(team.getLeaderUserId(), 5) << json;
        EXPECT_EQ(team.getLeaderName(), "A") << json;
        EXPECT_EQ(team.leaderAvatarKivId, 301) << json;
    }
}

TEST_F(TeamTest, EveryFieldIsWrittenSoAnAbsentKeyResetsIt) {
    Team team;
    team.updateData(object(R"({"team_id": 3, "name": "Owls", "member_count": 4, "max_member_count": 30,
        "display_rank": 2, "introduction": "hi", "introduction_updated_at": 100, "power": 900.9,
        "created_at": 50, "atmosphere1": 1, "atmosphere2": 2, "min_level": 10, "play_time": 3,
        "accept_policy": 2, "for_beginner": 1, "leader": {"id": 5, "name": "A", "avatar_kiv_id": 7}})"));
    EXPECT_EQ(team.getPower(), 900);  // the integer part
    EXPECT_EQ(team.getAcceptPolicy(), 2);
    EXPECT_EQ(team.getMinLevel(), 10);

    // A value of the wrong type counts as absent: a number for the name gives an empty text, and a
    // string or a bool for a number gives 0.
    team.updateData(object(R"({"name": 5, "power": "many", "min_level": true})"));
    // The absent team id has become 0, not the -1 of a new team. Both mean that there is no team.
    EXPECT_FALSE(team.isBelong());
    EXPECT_EQ(team.name, "");
    for (int value : {team.getTeamId(), team.getMemberCount(), team.getMaxMemberCount(), team.getTeamRank(),
                      team.getPower(), team.getAtmosphere1(), team.getAtmosphere2(), team.getMinLevel(),
                      team.getPlayTime(), team.getAcceptPolicy(), team.getForBeginner(), team.getLeaderUserId(),
                      team.leaderAvatarKivId}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(team.getCreatedAt(), 0);
    EXPECT_EQ(team.getIntroductionUpdatedAt(), 0);
    EXPECT_EQ(team.getIntroduction(), "");
    EXPECT_EQ(team.getLeaderName(), "");
}

TEST_F(TeamTest, MembersMissingARequiredKeyAreSkipped) {
    struct Case {
        const char* member;
        bool kept;
    };
    // The members of a complete entry without the braces, so that the loop can append to them. The
    // appended "user_id": 99 repeats a key, and the later value is the one read.
    const char* const complete =
        R"("user_id": 1, "name": "n", "role": 2, "lv": 3, "display_rank": 4, "power": 5, "last_play_at": 6)";
    const std::vector<Case> cases = {
        {R"({"user_id": 1, "name": "n", "role": 2, "lv": 3, "display_rank": 4, "power": 5, "last_play_at": 6})", true},
        {R"({"name": "n", "role": 2, "lv": 3, "display_rank": 4, "power": 5, "last_play_at": 6})", false},
        {R"({"user_id": 1, "role": 2, "lv": 3, "display_rank": 4, "power": 5, "last_play_at": 6})", false},
        {R"({"user_id": 1, "name": "n", "lv": 3, "display_rank": 4, "power": 5, "last_play_at": 6})", false},
        {R"({"user_id": 1, "name": "n", "role": 2, "display_rank": 4, "power": 5, "last_play_at": 6})", false},
        {R"({"user_id": 1, "name": "n", "role": 2, "lv": 3, "power": 5, "last_play_at": 6})", false},
        {R"({"user_id": 1, "name": "n", "role": 2, "lv": 3, "display_rank": 4, "last_play_at": 6})", false},
        {R"({"user_id": 1, "name": "n", "role": 2, "lv": 3, "display_rank": 4, "power": 5})", false},
        {R"({"user_id": "1", "name": "n", "role": 2, "lv": 3, "display_rank": 4, "power": 5, "last_play_at": 6})",
         false},
        {R"({"user_id": 1, "name": 7, "role": 2, "lv": 3, "display_rank": 4, "power": 5, "last_play_at": 6})",
         false},
        {R"("not an object")", false},
    };
    for (const Case& c : cases) {
        Team team;
        // Builds a list of two: the entry under test, then a complete one with user id 99. Finding
        // 99 at the end in each case shows that a bad entry is left out by itself and reading goes
        // on after it.
        team.updateMember(array(std::string("[") + c.member + ", {" + complete + R"(, "user_id": 99}])"));
        // The flag is set by the call itself, even when entries were left out.
        EXPECT_TRUE(team.isMemberUpdated());
        const std::vector<Member*> members = team.getMembers();
        // Fatal, because back() on an empty vector would be undefined behaviour.
        ASSERT_EQ(members.size(), c.kept ? 2u : 1u) << c.member;
        EXPECT_EQ(members.back()->getUserId(), 99) << c.member;
    }
}

// Three members cover the ways an avatar is chosen. The first has no "avatar_kiv_id" and gets 10,
// the id of its first deck unit. The second names 11, which wins over the 10 in its deck. The
// third names 0 and has an empty deck, so it stays 0.
TEST_F(TeamTest, MemberFieldsUnitsAndAvatar) {
    Team team;
    team.updateMember(array(R"([
      {"user_id": 1, "name": "a", "role": 1, "lv": 30, "display_rank": 4, "power": 500, "last_play_at": 60,
       "created_at": 1700000000, "battle_info": {"wins": 3},
       "deck_kivs": [{"id": 10, "lv": 7, "action_xp": 0, "character_id": 0}, "skip me",
                     {"id": 11, "lv": 2, "skill_lv": 4, "action_xp": 0, "character_id": 0}]},
      {"user_id": 2, "name": "b", "role": 2, "lv": 1, "display_rank": 0, "power": 0, "last_play_at": 0,
       "avatar_kiv_id": 11, "deck_kivs": [{"id": 10, "lv": 1}]},
      {"user_id": 3, "name": "c", "role": 2, "lv": 1, "display_rank": 0, "power": 0, "last_play_at": 0,
       "avatar_kiv_id": 0, "deck_kivs": []}
    ])"));
    const std::vector<Member*> members = team.getMembers();
    ASSERT_EQ(members.size(), 3u);

    const Member* first = members[0];
    EXPECT_EQ(first->name, "a");
    EXPECT_EQ(first->getRole(), 1);
    EXPECT_EQ(first->lv, 30);
    EXPECT_EQ(first->rank, 4);
    EXPECT_EQ(first->power, 500);
    EXPECT_EQ(first->lastPlayAt, 60);
    EXPECT_EQ(first->getCreatedAt(), 1700000000);
    EXPECT_EQ(first->getIsInMyTeam(), 0);
    ASSERT_NE(first->getBattleInfo(), nullptr);
    EXPECT_EQ(first->getBattleInfo()->intValue("wins"), 3);
    // The deck has three entries, but the string among them is passed over, which leaves units 10
    // and 11 in their order.
    ASSERT_EQ(first->kivs.size(), 2u);
    EXPECT_EQ(first->kivs[0]->getId(), 10);
    EXPECT_EQ(first->kivs[0]->lv, 7);
    EXPECT_EQ(first->kivs[0]->getSkillLv(), 1);  // no "skill_lv"
    EXPECT_EQ(first->kivs[1]->getSkillLv(), 4);
    EXPECT_EQ(first->avatarKivId, 10);  // the first deck unit

    EXPECT_EQ(members[1]->getCreatedAt(), 0);  // no "created_at"
    EXPECT_EQ(members[1]->getBattleInfo(), nullptr);
    EXPECT_EQ(members[1]->avatarKivId, 11);
    EXPECT_EQ(members[2]->avatarKivId, 0);

    // No leader id was ever given to this team, so the leader is found by role 1 in the member
    // list, not by user id.
    EXPECT_EQ(team.getLeaderMember(), first);
    EXPECT_TRUE(team.isMember(3));
    EXPECT_FALSE(team.isMember(4));
}

// The leader object says "A" and the member entry of the same user says "B". The member entry must
// win, so the list has to be applied after the leader fields.
TEST_F(TeamTest, LeaderEntryInTheMemberListRenamesTheLeader) {
    Team team;
    team.updateData(object(R"({"team_id": 1, "leader": {"id": 5, "name": "A"}, "members": [
      {"user_id": 4, "name": "X", "role": 2, "lv": 1, "display_rank": 0, "power": 0, "last_play_at": 0},
      {"user_id": 5, "name": "B", "role": 1, "lv": 1, "display_rank": 0, "power": 0, "last_play_at": 0}]})"));
    EXPECT_EQ(team.getLeaderName(), "B");
}

TEST_F(TeamTest, LeaderDeckMakesOneLeaderOnlyWhileThereAreNoMembers) {
    Team team;
    // The unit ids are those of the loaded master data. The second unit lacks "character_id", a
    // key the deck units need here.
    team.updateData(object(R"({"team_id": 8, "leader_user_id": 5, "leader_name": "A", "leader_kiv_id": 11,
        "leader_deck": [{"id": 10, "xp": 0, "skill_lv": 2, "action_xp": 0, "character_id": 0},
                        {"id": 11, "xp": 0, "skill_lv": 1, "action_xp": 0}]})"));
    // A member made from the leader's deck does not count as a member update, so the flag still
    // tells whether a real member list has come.
    EXPECT_FALSE(team.isMemberUpdated());
    std::vector<Member*> members = team.getMembers();
    ASSERT_EQ(members.size(), 1u);
    const Member* leader = members[0];
    // The id, name and avatar come from the team's leader fields, while role 1 and level 1 are
    // filled in, as the deck has neither. The avatar is the given 11, although the deck's first
    // unit is 10.
    EXPECT_EQ(leader->getUserId(), 5);
    EXPECT_EQ(leader->name, "A");
    EXPECT_EQ(leader->getRole(), 1);
    EXPECT_EQ(leader->lv, 1);
    EXPECT_EQ(leader->avatarKivId, 11);
    ASSERT_EQ(leader->kivs.size(), 1u);  // the unit without "character_id" is left out
    EXPECT_EQ(leader->kivs[0]->getId(), 10);
    EXPECT_EQ(leader->kivs[0]->getSkillLv(), 2);

    // There is already a member, the one made above, so this deck is ignored, even though it comes
    // with another leader.
    team.updateData(object(R"({"team_id": 8, "leader_user_id": 6, "leader_name": "C",
        "leader_deck": [{"id": 11, "xp": 0, "skill_lv": 1, "action_xp": 0, "character_id": 0}]})"));
    members = team.getMembers();
    ASSERT_EQ(members.size(), 1u);
    // The same address shows that the record was kept as it was and not rebuilt with equal
    // contents.
    EXPECT_EQ(members[0], leader);
    EXPECT_EQ(members[0]->name, "A");

    team.updateData(object(R"({"team_id": 8})"));  // neither list: the members stay
    EXPECT_EQ(team.getMembers().size(), 1u);
}

TEST_F(TeamTest, BuildingsFromTheNestedObjectOrTheFlatKeys) {
    Team team;
    // The nested form goes by type, then element. "water" is a plain 5 here instead of an object,
    // so no building is made for it.
    team.updateData(object(R"({"buildings": {"hp": {"fire": {"lv": 3, "mat": 120}, "water": 5}}})"));
    const Building* fire = team.getBuilding(BuildingType::hp, kiv::Element::fire);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->lv, 3);
    EXPECT_EQ(fire->mat, 120);
    for (kiv::Element element : {kiv::Element::none, kiv::Element::water, kiv::Element::plant, kiv::Element::light,
                                 kiv::Element::dark}) {
        EXPECT_EQ(team.getBuilding(BuildingType::hp, element), nullptr);
    }
    EXPECT_EQ(team.getBuilding(BuildingType::attack, kiv::Element::fire), nullptr);
    EXPECT_EQ(team.getTotalBuildingLevel(), 3);  // missing buildings add nothing

    // The flat form spells out type, element and field in one key, and a building needs both its
    // level and its "mat". The update touches just the buildings it names, so the fire building
    // from the first object remains.
    team.updateData(object(R"({"hp:water:lv": 2, "hp:water:mat": 40, "hp:plant:lv": 9})"));
    const Building* water = team.getBuilding(BuildingType::hp, kiv::Element::water);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->lv, 2);
    EXPECT_EQ(water->mat, 40);
    EXPECT_EQ(water->element, kiv::Element::water);
    EXPECT_EQ(team.getBuilding(BuildingType::hp, kiv::Element::plant), nullptr);  // level alone
    EXPECT_EQ(team.getBuilding(BuildingType::hp, kiv::Element::fire), fire);      // kept
    // Fire at level 3 and water at level 2 make 5. The 9 for plant is not counted, as that
    // building was never made.
    EXPECT_EQ(team.getTotalBuildingLevel(), 5);
    // The table is indexed by type first and element second, with hp in row 0.
    EXPECT_EQ(team.getBuildingMap()[0][static_cast<int>(kiv::Element::water)], water);
    // Type 3 and element 6 are one past the last row and column. The lookup must check both ranges
    // and answer null instead of reading outside the table.
    EXPECT_EQ(team.getBuilding(static_cast<BuildingType>(3), kiv::Element::fire), nullptr);
    EXPECT_EQ(team.getBuilding(BuildingType::hp, static_cast<kiv::Element>(6)), nullptr);
}

// Being the leader takes two things: a team id that counts as belonging, and a member entry for
// the own user id with role 1. The cases vary one at a time, so {7, 2} fails on the role and {-1,
// 1} on the team.
TEST_F(TeamTest, LeaderOnlyWhileBelongingAndWithTheLeaderRole) {
    // The user id is kept in a shared manager, not in the team. It has to match the "user_id" 42
    // of the member built below, or no entry would be taken as the player's own.
    kiv::SaveDataManager::getInstance()->setUserId(42);
    kiv::SaveDataManager::getInstance()->setAccountId("account-42");
    struct Case {
        int teamId;
        int myRole;
        bool belongs;
        bool leader;
    };
    // No team is marked by exactly the values -1 and 0 here. Another negative id such as -3 counts
    // as belonging, so a test for "greater than 0" would change the result.
    const std::vector<Case> cases = {
        {7, 1, true, true}, {7, 2, true, false}, {-1, 1, false, false},
        {0, 1, false, false}, {-3, 1, true, true},
    };
    for (const Case& c : cases) {
        Team team;
        team.updateMember(array(R"([{"user_id": 42, "name": "me", "role": )" + std::to_string(c.myRole) +
                                R"(, "lv": 1, "display_rank": 0, "power": 0, "last_play_at": 0}])"));
        // The id is set after the members, which shows that isLeader() works from the current
        // state and not from a result stored when the list was read.
        team.setTeamId(c.teamId);
        EXPECT_EQ(team.isBelong(), c.belongs) << c.teamId;
        EXPECT_EQ(team.isLeader(), c.leader) << c.teamId << " role " << c.myRole;
    }
    // A valid team id is not enough: with no member list there is no own entry, and the answer is
    // false.
    Team withoutMembers;
    withoutMembers.setTeamId(7);
    EXPECT_FALSE(withoutMembers.isLeader());
}

TEST_F(TeamTest, CopiesShareMembersThatOutliveEitherGuild) {
    // Held by pointer so that the team can be destroyed in the middle of the test while its copies
    // live on.
    auto original = std::make_unique<Team>();
    original->updateData(object(R"({"team_id": 2, "name": "Owls",
        "buildings": {"hp": {"dark": {"lv": 4, "mat": 1}}},
        "members": [{"user_id": 1, "name": "a", "role": 1, "lv": 1, "display_rank": 0, "power": 0,
                     "last_play_at": 0, "battle_info": {"k": 1},
                     "deck_kivs": [{"id": 10, "lv": 3, "action_xp": 0, "character_id": 0}]}]})"));
    Team copy(*original);
    // The braces copy the team into an initializer list and from there into the vector, so this
    // copy has been through two copy constructions.
    std::vector<Team> list{*original};
    ASSERT_EQ(copy.getMembers().size(), 1u);
    // Compares addresses: a copied team points to the same Member objects, so a change to a member
    // through one team is seen through the others.
    EXPECT_EQ(copy.getMembers()[0], original->getMembers()[0]);

    // Replacing the list of one copy leaves the other copies' records alive.
    original->updateMember(array("[]"));
    EXPECT_TRUE(original->getMembers().empty());
    original.reset();

    // The team that read the data is gone by now. The member must still hold its battle info and
    // its units, which shows that they belong to the member and not to the team.
    const Member* member = copy.getMembers()[0];
    EXPECT_EQ(member->name, "a");
    EXPECT_EQ(member->getBattleInfo()->intValue("k"), 1);
    EXPECT_EQ(member->kivs[0]->lv, 3);
    EXPECT_EQ(list[0].getMembers()[0], member);
    EXPECT_EQ(copy.name, "Owls");
    ASSERT_NE(copy.getBuilding(BuildingType::hp, kiv::Element::dark), nullptr);
    EXPECT_EQ(copy.getBuilding(BuildingType::hp, kiv::Element::dark)->lv, 4);

    // Resetting empties the list of this copy alone. The other copy in the vector still keeps the
    // shared record alive.
    copy.resetData();
    EXPECT_EQ(list[0].getMembers()[0]->name, "a");
}

// A reset clears the identity, the counts and the members but leaves the introduction, minimum
// level, leader id and buildings. Code that reuses a team for another one must therefore not take
// those as cleared.
TEST_F(TeamTest, ResetKeepsIntroductionLeaderConditionsAndBuildings) {
    Team team;
    team.updateData(object(R"({"team_id": 2, "name": "Owls", "power": 9, "member_count": 3,
        "max_member_count": 30, "accept_policy": 1, "display_rank": 5, "created_at": 77,
        "introduction": "hi", "min_level": 20, "leader_user_id": 5, "hp:fire:lv": 1, "hp:fire:mat": 2,
        "members": [{"user_id": 1, "name": "a", "role": 1, "lv": 1, "display_rank": 0, "power": 0,
                     "last_play_at": 0}]})"));
    team.resetData();
    EXPECT_FALSE(team.isBelong());
    // The reset writes 0, not the -1 of a new team.
    EXPECT_EQ(team.getTeamId(), 0);
    for (int value : {team.getPower(), team.getMemberCount(), team.getMaxMemberCount(), team.getAcceptPolicy(),
                      team.getTeamRank()}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(team.getCreatedAt(), 0);
    EXPECT_EQ(team.name, "");
    EXPECT_TRUE(team.getMembers().empty());
    // A new team has no members either, but its flag is off, so the flag is what tells the two
    // empty states apart.
    EXPECT_TRUE(team.isMemberUpdated());
    EXPECT_EQ(team.getIntroduction(), "hi");
    EXPECT_EQ(team.getMinLevel(), 20);
    EXPECT_EQ(team.getLeaderUserId(), 5);
    EXPECT_NE(team.getBuilding(BuildingType::hp, kiv::Element::fire), nullptr);
}

TEST_F(TeamTest, AcceptPolicyTexts) {
    // These texts differ from the ones TeamCondition::getAcceptPolicyTexts() gives for the same
    // values 1 and 2, so the two cannot stand in for each other. A value outside 1 and 2 gives an
    // empty text.
    EXPECT_EQ(Team::getAcceptPolicyStrFromInt(1), "参加自由");
    EXPECT_EQ(Team::getAcceptPolicyStrFromInt(2), "承認制");
    EXPECT_EQ(Team::getAcceptPolicyStrFromInt(0), "");
    EXPECT_EQ(Team::getAcceptPolicyStrFromInt(3), "");
}

// A member owns one reference to its battle info: setting takes one, replacing gives the old one
// back, and destroying the member gives back the last.
TEST_F(TeamTest, BattleInfoIsRetainedAndReleased) {
    engine::Dictionary* first = engine::Dictionary::create();
    engine::Dictionary* second = engine::Dictionary::create();
    // Measured instead of taken as a fixed number, so the checks below count just what the member
    // adds or gives back.
    const unsigned base = first->getReferenceCount();
    {
        Member member;
        member.setBattleInfo(first);
        // Setting the same object again must leave the count at base + 1. A second reference
        // without a release would leak, as the member gives back one at the end.
        member.setBattleInfo(first);
        EXPECT_EQ(first->getReferenceCount(), base + 1);
        member.setBattleInfo(second);
        EXPECT_EQ(first->getReferenceCount(), base);
        EXPECT_EQ(second->getReferenceCount(), base + 1);
        EXPECT_EQ(member.getBattleInfo(), second);
    }
    // The member's scope has ended, so its destructor has released the second object and the count
    // is back where it began.
    EXPECT_EQ(second->getReferenceCount(), base);
}

}  // namespace
