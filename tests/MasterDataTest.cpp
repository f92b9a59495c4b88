/*
 * Feeds version-check answers, written as JSON text, through the loader and checks the master
 * tables and the units built from them. A load replaces the tables as a whole, and one that is
 * missing or has the wrong shape ends up empty. Kinds copy the skills and actions they name by id,
 * so those tables must be filled before the kinds are read. Units hold on to the kind record they
 * were created with, so a later load does not change them. The tables are static, which is why the
 * fixture clears them after every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Kiv.h"
#include "Classes/KivEnums.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"

namespace {

using namespace kiv;

// A version-check answer with every table, including values of the wrong kind where the
// readers must fall back.
const char* const kVersionCheck = R"({
  "status": 1,
  "leader_skills": {"x": {"id": 5, "name": "Vanguard", "description": "+10%"}},
  "skills": {
    "100": {"id": 100, "name": "Fang", "description": "bite", "icon": 3, "cooldown": 6, "lv_max": 8,
            "subicon": 2.5, "rank": 4}
  },
  "combination_skills": {"y": {"id": 9, "name": "Duo", "description": "both", "icon": 1, "subicon": 2,
                               "rank": 3}},
  "actions": {"1": {"name": "slash", "description": "cut", "icon": 11, "subicon": 12, "rank": 1},
              "2": {"name": "guard", "rank": 2}},
  "action_xp_table": {"a": {"xp": 0}, "b": {"xp": 100}, "c": {"xp": 300}},
  "evolution_tree": {"4": [1, 2, 3.5, 7]},
  "effects": {"e": {"id": 40, "is_full_screen": 1, "damage_pop_at": 0.5, "length": 2, "y_s": 10,
                    "y_m": 20.25, "y_l": 30, "particle_start_at": 0.1, "particle_y": -4, "se": "hit.mp3",
                    "se_at": 0.75, "name": "burst"},
              "f": {"id": 41, "is_full_screen": true}},
  "user_status_master": [{"xp": 0}, {"xp": 10}, 7, {"xp": 40}],
  "kivs": {
    "k1": {"id": 1, "name": "Pup", "cost": 4, "rarity": 2, "size": "L", "type": "heal", "element": "water",
           "max_lv": 30, "xp_type": 500000, "base_xp": 10, "base_price": 20, "init_hp": 1, "max_hp": 2,
           "init_atk": 3, "max_atk": 4, "init_int": 5, "max_int": 6, "skill_lv_up": 7,
           "skill_lv_up_depend_on_element": 8, "max_action_lv": 2, "bonus_action_xp": 9, "skill_id": 100,
           "leader_skill_id": 5, "combination_skill_id": 9, "evolve": 2, "evolution_tree_id": 4,
           "evolve_materials": [31, 32, 33],
           "roulettes": [{"lv": 1, "roulette": [1, 2, 1, 2, 1, 2]}, {"lv": 2, "roulette": [2, 1]},
                         {"lv": 3, "roulette": [1, "2", 1.0, 99, 2, 1, 1]}]},
    "k2": {"id": 2, "size": "XL", "type": "attack", "element": "", "rarity": 3.0, "skill_lv_up": 1.5,
           "evolve": "3", "max_lv": 12345678901,
           "evolve_materials": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]},
    "k3": {"id": 3, "size": "S", "type": "Attack", "evolve_materials": [1, 2.5, "3", 4]}
  }
})";

// GoogleTest builds a new fixture for each test and calls TearDown before destroying its members,
// so the tables are emptied while the harness still exists.
class MasterDataTest : public ::testing::Test {
protected:
    void TearDown() override { kivtest::clearMasterData(); }

    engine::testing::Harness harness;
};

TEST_F(MasterDataTest, VersionCheckFillsEveryTable) {
    ASSERT_TRUE(kivtest::loadMasterData(kVersionCheck));

    // The key is the record's own id field; here the outer JSON key happens to be the same.
    const Skill& skill = SkillMasterDataManager::masters.at(100);
    EXPECT_EQ(skill.name, "Fang");
    EXPECT_EQ(skill.description, "bite");
    EXPECT_EQ(skill.icon, 3);
    EXPECT_EQ(skill.cooldown, 6);
    EXPECT_EQ(skill.lvMax, 8);
    EXPECT_EQ(skill.subicon, 0);  // not an integer
    EXPECT_EQ(skill.rank, 4);

    // The outer key of this record is "x", so only its id field can have led to 5.
    EXPECT_EQ(LeaderSkillMasterDataManager::master(5).name, "Vanguard");
    EXPECT_EQ(CombinationSkillMasterDataManager::master(9).rank, 3);
    // Actions carry no id field, so the outer JSON key "1" becomes the id. The evolution trees
    // below work the same way with "4".
    EXPECT_EQ(ActionMasterDataManager::masters.at(1).subicon, 12);
    // The unreadable 3.5 turns into 0 and keeps its place, so the ids after it do not shift.
    EXPECT_EQ(EvolutionTreeMasterDataManager::masters.at(4).kivIds, (std::vector<int>{1, 2, 0, 7}));
    ASSERT_EQ(ActionLvMasterDataManager::masters.size(), 3u);
    // Rows are numbered from 0 and levels from 1, so row 2 holds the 300 experience at which level
    // 3 starts.
    EXPECT_EQ(ActionLvMasterDataManager::masters[2].xp, 300);

    const BattleEffectMasterData& effect = BattleEffectMasterDataManager::masters.at(40);
    EXPECT_FALSE(effect.isFullScreen);  // 1 is not the literal true
    EXPECT_TRUE(BattleEffectMasterDataManager::masters.at(41).isFullScreen);
    EXPECT_FLOAT_EQ(effect.damagePopAt, 0.5f);
    // A float field takes a whole number such as 2 or -4, while an integer field refuses a
    // fraction such as 2.5.
    EXPECT_FLOAT_EQ(effect.length, 2.0f);
    EXPECT_FLOAT_EQ(effect.yM, 20.25f);
    EXPECT_FLOAT_EQ(effect.particleY, -4.0f);
    EXPECT_FLOAT_EQ(effect.seAt, 0.75f);
    EXPECT_EQ(effect.se, "hit.mp3");
    EXPECT_EQ(effect.name, "burst");

    // The stray 7 still takes up a row, so the rows behind it keep their levels.
    EXPECT_EQ(UserStatusMasterDataManager::masters.size(), 4u);
    EXPECT_EQ(UserStatusMasterDataManager::masters[2].xp, 0);  // not an object
    // The highest level is the number of rows less one: 4 rows give 3.
    EXPECT_EQ(MasterData::getMaxPlayerLevel(), 3);
}

TEST_F(MasterDataTest, UnitKindCopiesItsRecordsAndReadsFieldsLeniently) {
    ASSERT_TRUE(kivtest::loadMasterData(kVersionCheck));
    const KivMasterData& pup = KivMasterDataManager::masters.at(1);
    EXPECT_EQ(pup.name, "Pup");
    EXPECT_EQ(pup.cost, 4);
    EXPECT_EQ(pup.size, MonsterSize::L);
    EXPECT_EQ(pup.type, Type::heal);
    EXPECT_EQ(pup.element, Element::water);
    EXPECT_EQ(pup.xpType, 500000);
    EXPECT_EQ(pup.maxInt, 6);
    EXPECT_EQ(pup.skillLvUpDependOnElement, 8);
    EXPECT_EQ(pup.bonusActionXp, 9);
    // The kind holds whole records, looked up through skill_id 100, leader_skill_id 5 and
    // combination_skill_id 9 while it was read.
    EXPECT_EQ(pup.skill.name, "Fang");
    EXPECT_EQ(pup.leaderSkill.description, "+10%");
    EXPECT_EQ(pup.combinationSkill.name, "Duo");
    EXPECT_EQ(pup.evolve, 2);
    EXPECT_EQ(pup.evolutionTreeId, 4);
    // There are always eleven cells; those without a material stay 0.
    EXPECT_EQ(pup.evolveMaterials, (std::array<int, 11>{31, 32, 33, 0, 0, 0, 0, 0, 0, 0, 0}));

    const KivMasterData& second = KivMasterDataManager::masters.at(2);
    // "XL" is no known size word, and unknown words give M.
    EXPECT_EQ(second.size, MonsterSize::M);
    EXPECT_EQ(second.type, Type::attack);
    EXPECT_EQ(second.element, Element::none);
    EXPECT_EQ(second.rarity, 0);       // 3.0 is not an integer literal
    EXPECT_EQ(second.skillLvUp, 0);
    EXPECT_EQ(second.evolve, 0);       // a text
    EXPECT_EQ(second.maxLv, 0);        // beyond 32 bits
    // The answer lists 13 materials; the last two do not fit and are dropped.
    EXPECT_EQ(second.evolveMaterials, (std::array<int, 11>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(second.roulettes.empty());
    // Without a skill_id the kind keeps an empty skill, whose id is 0.
    EXPECT_EQ(second.skill.id, 0);

    const KivMasterData& third = KivMasterDataManager::masters.at(3);
    EXPECT_EQ(third.size, MonsterSize::S);
    EXPECT_EQ(third.type, Type::attack);  // words are case-sensitive
    // The fraction and the text each leave a 0 in their own cell, so 4 stays in the fourth.
    EXPECT_EQ(third.evolveMaterials, (std::array<int, 11>{1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MasterDataTest, RouletteCellsThatCannotBeReadAreEmptyActions) {
    ASSERT_TRUE(kivtest::loadMasterData(kVersionCheck));
    const RecordList<Roulette>& roulettes = KivMasterDataManager::masters.at(1).roulettes;
    // Stops the test here on a wrong count, because the loop below indexes the expected rows by
    // the same number.
    ASSERT_EQ(roulettes.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"slash", "guard", "slash", "guard", "slash", "guard"},
        {"guard", "slash", "", "", "", ""},     // shorter than six
        {"slash", "", "", "", "guard", "slash"},  // a text, a fraction and an unknown id; the 7th ignored
    };
    for (std::size_t r = 0; r < roulettes.size(); ++r) {
        EXPECT_EQ(roulettes[r].lv, static_cast<int>(r) + 1);
        // A roulette has six cells however many the answer lists: row 2 gives two and row 3 gives
        // seven.
        ASSERT_EQ(roulettes[r].actions.size(), 6u);
        for (std::size_t cell = 0; cell < 6; ++cell) {
            EXPECT_EQ(roulettes[r].actions[cell].name, expected[r][cell]) << r << "/" << cell;
        }
    }
    // A cell takes the whole action record, not just the name compared above.
    EXPECT_EQ(roulettes[0].actions[0].description, "cut");
    EXPECT_EQ(roulettes[0].actions[0].icon, 11);
    EXPECT_EQ(roulettes[1].actions[2].rank, 0);
}

TEST_F(MasterDataTest, EachLoadReplacesTablesAndMissingTablesStayEmpty) {
    ASSERT_TRUE(kivtest::loadMasterData(kVersionCheck));
    // An array for "kivs" and a number for "actions" are not objects, so both tables count as
    // missing.
    ASSERT_TRUE(kivtest::loadMasterData(R"({"skills": {"7": {"id": 7}}, "kivs": [1, 2], "actions": 3})"));
    EXPECT_EQ(SkillMasterDataManager::masters.size(), 1u);
    EXPECT_TRUE(KivMasterDataManager::masters.empty());
    EXPECT_TRUE(ActionMasterDataManager::masters.empty());
    EXPECT_TRUE(LeaderSkillMasterDataManager::masters.empty());
    EXPECT_TRUE(UserStatusMasterDataManager::masters.empty());
    // No rows less one gives -1, so callers can meet a negative highest level.
    EXPECT_EQ(MasterData::getMaxPlayerLevel(), -1);

    // An id that is not there gives an empty record instead of failing, unlike at().
    EXPECT_EQ(LeaderSkillMasterDataManager::master(5).id, 0);
    EXPECT_EQ(CombinationSkillMasterDataManager::master(9).name, "");
    EXPECT_TRUE(LeaderSkillMasterDataManager::masters.empty());  // look-ups add nothing
}

// Kind 10 copies skill 100, leader skill 200, combination skill 300 and action 1 into its cells.
std::string unitTable(const std::string& kindName, const std::string& skillName, const std::string& actionName) {
    // The names are spliced between raw string pieces without escaping, so they must not contain
    // quotes or backslashes. The kind name also goes into the leader and combination skills:
    // "Ember" gives "lead Ember" and "combo Ember".
    return R"({"skills": {"100": {"id": 100, "name": ")" + skillName + R"(", "description": "d", "cooldown": 5}},
      "leader_skills": {"a": {"id": 200, "name": "lead )" + kindName + R"("}},
      "combination_skills": {"b": {"id": 300, "name": "combo )" + kindName + R"("}},
      "actions": {"1": {"name": ")" + actionName + R"(", "description": "cell"}},
      "kivs": {"k": {"id": 10, "name": ")" + kindName + R"(", "skill_id": 100, "leader_skill_id": 200,
                     "combination_skill_id": 300, "roulettes": [{"lv": 1, "roulette": [1, 1, 1, 1, 1, 1]}]}}})";
}

TEST_F(MasterDataTest, KindsShareTheTextsOfTheRecordsTheyCopy) {
    ASSERT_TRUE(kivtest::loadMasterData(unitTable("Ember", "Fire Fang", "slash")));
    const KivMasterData& kind = KivMasterDataManager::masters.at(10);
    // Equal text would not be enough here: the copy must use the very bytes of the table's text,
    // so copying records into kinds does not duplicate strings.
    EXPECT_TRUE(kind.skill.name.sharesBytesWith(SkillMasterDataManager::masters.at(100).name));
    EXPECT_TRUE(kind.leaderSkill.name.sharesBytesWith(LeaderSkillMasterDataManager::masters.at(200).name));
    const SharedText& actionName = ActionMasterDataManager::masters.at(1).name;
    for (const Action& cell : kind.roulettes.at(0).actions) EXPECT_TRUE(cell.name.sharesBytesWith(actionName));
    // One answer makes each distinct text once, across its tables.
    EXPECT_TRUE(kind.skill.description.sharesBytesWith(SkillMasterDataManager::masters.at(100).description));

    // The first argument is the kind's id. The unit passes on its kind's texts, so the same bytes
    // are reached from the table, the kind and the unit.
    Kiv* unit = Kiv::createWithLv(10, 1, 1, 0, 0);
    EXPECT_TRUE(unit->getName().sharesBytesWith(kind.name));
    EXPECT_TRUE(unit->getAction(5).name.sharesBytesWith(actionName));
}

TEST_F(MasterDataTest, UnitsShareTheirKindsRecordAndKeepItThroughReloadsAndClears) {
    ASSERT_TRUE(kivtest::loadMasterData(unitTable("Ember", "Fire Fang", "slash")));
    Kiv* before = Kiv::createWithLv(10, 1, 1, 0, 0);
    // The unit must outlive the pool drain further down, which would otherwise release it. The
    // twin is not retained and is used only before that point.
    before->retain();
    const Kiv* twin = Kiv::createWithExp(10, 500, 2, 0, 3);
    EXPECT_EQ(before->masterData, twin->masterData);
    // The unit points at the table's own record, not at a copy of it.
    EXPECT_EQ(before->masterData.get(), KivMasterDataManager::masters.findRecord(10));
    // What the getters hand out by reference, kept across everything below.
    const SharedText& name = before->getName();
    // These references stay valid only as long as the unit keeps its kind record alive, which the
    // address checks below rely on.
    const Skill& skill = before->getSkill();
    const Action& firstCell = before->getAction(0);

    // The same ids with new names: the table gets new records, and the old unit must go on reading
    // the old ones.
    ASSERT_TRUE(kivtest::loadMasterData(unitTable("Blaze", "Ice Fang", "stab")));
    const KivMasterData& replaced = KivMasterDataManager::masters.at(10);
    EXPECT_EQ(replaced.name, "Blaze");
    EXPECT_EQ(replaced.skill.name, "Ice Fang");
    EXPECT_EQ(replaced.roulettes.at(0).actions.at(0).name, "stab");
    Kiv* after = Kiv::createWithLv(10, 1, 1, 0, 0);
    after->retain();
    EXPECT_EQ(after->getCombinationSkill().name, "combo Blaze");
    EXPECT_EQ(after->getAction(0).name, "stab");
    // Both units have kind id 10 but were made on either side of the reload, so they hold
    // different records.
    EXPECT_NE(after->masterData, before->masterData);
    EXPECT_EQ(before->getName(), "Ember");

    // A table cleared by hand, then an answer without the tables, which releases what the
    // second load made as well.
    KivMasterDataManager::masters.clear();
    ASSERT_TRUE(kivtest::loadMasterData("{}"));
    // Drops the objects that only the pool still held, so a record freed too early would show in
    // the checks that follow.
    engine::AutoreleasePool::current().drain();
    // Comparing addresses shows that the getter still returns the same object, not merely an equal
    // one.
    EXPECT_EQ(&before->getName(), &name);
    EXPECT_EQ(&before->getSkill(), &skill);
    EXPECT_EQ(&before->getAction(0), &firstCell);
    EXPECT_EQ(name, "Ember");
    EXPECT_EQ(skill.name, "Fire Fang");
    EXPECT_EQ(firstCell.name, "slash");
    EXPECT_EQ(before->getLeaderSkill().name, "lead Ember");
    EXPECT_EQ(before->getCombinationSkill().name, "combo Ember");
    EXPECT_EQ(before->getAction(5).description, "cell");
    // The second unit holds its own record just as firmly, although its table was cleared by hand.
    EXPECT_EQ(after->getName(), "Blaze");
    EXPECT_EQ(after->getSkill().name, "Ice Fang");
    EXPECT_EQ(after->getAction(5).name, "stab");

    // Missing ids give one shared empty record and add nothing.
    Kiv* unknown = Kiv::createWithLv(10, 1, 1, 0, 0);
    // Kind 10 left with the cleared table, so creating the unit still succeeds but with empty
    // data.
    EXPECT_EQ(unknown->getName(), "");
    EXPECT_TRUE(unknown->masterData->roulettes.empty());
    // The ids 10 and 77 are both unknown and lead to the same record object.
    EXPECT_EQ(unknown->masterData, Kiv::createWithLv(77, 1, 1, 0, 0)->masterData);
    EXPECT_EQ(LeaderSkillMasterDataManager::master(200).name, "");
    EXPECT_EQ(CombinationSkillMasterDataManager::master(300).id, 0);
    // Creating units and looking up masters must not insert the missing ids.
    EXPECT_TRUE(KivMasterDataManager::masters.empty());
    EXPECT_TRUE(LeaderSkillMasterDataManager::masters.empty());
    before->release();
    after->release();
}

TEST_F(MasterDataTest, ARecordReloadedUnderItsIdTakesEveryValueOfTheNewAnswer) {
    ASSERT_TRUE(kivtest::loadMasterData(kVersionCheck));
    // Kind 1 again, with another name, no roulettes and hardly any field; tree 4 shorter.
    ASSERT_TRUE(kivtest::loadMasterData(R"({"actions": {"2": {"name": "stab"}},
        "evolution_tree": {"4": [9]},
        "kivs": {"k": {"id": 1, "name": "Wolf", "roulettes": [{"lv": 5, "roulette": [2]}]},
                 "z": {"id": 0, "size": "S"}}})"));
    // Fields left out of the new answer go back to their defaults instead of keeping Pup's values:
    // cost 4 becomes 0, size L becomes M and water becomes none.
    const KivMasterData& wolf = KivMasterDataManager::masters.at(1);
    EXPECT_EQ(wolf.name, "Wolf");
    EXPECT_EQ(wolf.cost, 0);
    EXPECT_EQ(wolf.size, MonsterSize::M);
    EXPECT_EQ(wolf.element, Element::none);
    EXPECT_EQ(wolf.skill.name, "");
    EXPECT_EQ(wolf.evolve, 0);
    EXPECT_EQ(wolf.evolveMaterials, (std::array<int, 11>{}));
    ASSERT_EQ(wolf.roulettes.size(), 1u);
    EXPECT_EQ(wolf.roulettes[0].lv, 5);
    // The new roulette lists one action, and the other five cells are filled with empty ones.
    ASSERT_EQ(wolf.roulettes[0].actions.size(), 6u);
    EXPECT_EQ(wolf.roulettes[0].actions[0].name, "stab");
    EXPECT_EQ(wolf.roulettes[0].actions[1].name, "");
    EXPECT_EQ(KivMasterDataManager::masters.size(), 2u);  // kinds 2 and 3 are gone, kind 0 is new
    // An id of 0 is a valid key and gets a record like other ids.
    EXPECT_EQ(KivMasterDataManager::masters.at(0).size, MonsterSize::S);
    EXPECT_EQ(EvolutionTreeMasterDataManager::masters.at(4).kivIds, (std::vector<int>{9}));
    // Ranks are worked out anew with the load. The first answer let kind 1 evolve into 2; now it
    // stands alone, so its highest rank falls to 0.
    EXPECT_EQ(MasterData::getEvolveRank(1), 0);
    EXPECT_EQ(MasterData::getEvolveMaxRank(1), 0);
}

TEST_F(MasterDataTest, LaterRecordWithTheSameIdReplacesTheEarlier) {
    // The outer keys differ, so both records are read, and the one read last stays under id 1.
    ASSERT_TRUE(kivtest::loadMasterData(
        R"({"leader_skills": {"a": {"id": 1, "name": "first"}, "b": {"id": 1, "name": "second"}}})"));
    EXPECT_EQ(LeaderSkillMasterDataManager::master(1).name, "second");
}

TEST_F(MasterDataTest, ActionLevelTable) {
    ASSERT_TRUE(kivtest::loadMasterData(R"({"action_xp_table": {"x": {"xp": 0}, "y": {"xp": 100}, "z": {"xp": 300}}})"));
    // The level is the last one whose starting experience has been reached: 99 is still level 1,
    // 100 is level 2, and beyond 300 it stays at 3.
    const std::vector<std::pair<int, int>> levelsFromXp = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (const auto& [xp, level] : levelsFromXp) EXPECT_EQ(ActionLvMasterDataManager::lvFromXp(xp), level) << xp;
    // Levels outside 1 to 3, zero and negative ones included, give the last row's 300.
    const std::vector<std::pair<int, int>> xpForLevels = {{1, 0}, {2, 100}, {3, 300}, {0, 300}, {4, 300}, {-2, 300}};
    for (const auto& [level, xp] : xpForLevels) EXPECT_EQ(ActionLvMasterDataManager::xpForLv(level), xp) << level;

    ASSERT_TRUE(kivtest::loadMasterData("{}"));
    // With no rows both look-ups give 0, so level 0 appears only when the table is empty.
    EXPECT_EQ(ActionLvMasterDataManager::xpForLv(1), 0);
    EXPECT_EQ(ActionLvMasterDataManager::lvFromXp(100), 0);
}

TEST_F(MasterDataTest, PlayerLevelTable) {
    std::string levels = "[";
    // Builds 100 rows with 0, 10, 20 and so on up to 990 experience.
    for (int i = 0; i < 100; ++i) levels += (i ? "," : "") + std::string("{\"xp\":") + std::to_string(i * 10) + "}";
    ASSERT_TRUE(kivtest::loadMasterData(R"({"user_status_master": )" + levels + "]}"));
    // 100 rows make 99 the highest level, yet level 100 still has a row of its own, and 101 falls
    // back to that last row.
    EXPECT_EQ(UserStatusMasterDataManager::maxPlayerLv(), 99);
    EXPECT_EQ(UserStatusMasterDataManager::xpForLv(1), 0);
    EXPECT_EQ(UserStatusMasterDataManager::xpForLv(100), 990);
    EXPECT_EQ(UserStatusMasterDataManager::xpForLv(101), 990);
}

TEST_F(MasterDataTest, EvolutionRanks) {
    // 1 -> 2 -> 3; 4 alone; 5 and 6 both evolve into 7 (the higher id wins); 8 -> 9 -> 8 loops;
    // 10 evolves into a kind that is not in the table.
    ASSERT_TRUE(kivtest::loadMasterData(R"({"kivs": {
        "a": {"id": 1, "evolve": 2}, "b": {"id": 2, "evolve": 3}, "c": {"id": 3},
        "d": {"id": 4},
        "e": {"id": 5, "evolve": 7}, "f": {"id": 6, "evolve": 7}, "g": {"id": 7},
        "h": {"id": 8, "evolve": 9}, "i": {"id": 9, "evolve": 8},
        "j": {"id": 10, "evolve": 77}}})"));
    struct Case {
        int id;
        int rank;
        int maxRank;
    };
    // A rank counts the evolutions behind a kind, and the highest rank is that of its chain's last
    // form: in 1 -> 2 -> 3 the ranks are 0, 1 and 2, and the highest is 2 for all three. Kinds
    // without a stored rank, and unknown ids, give 0 and 1.
    const std::vector<Case> cases = {
        {1, 0, 2}, {2, 1, 2}, {3, 2, 2}, {4, 0, 0}, {6, 0, 1}, {7, 1, 1},
        {5, 0, 1},   // lost the tie: no rank of its own
        {8, 0, 1}, {9, 0, 1},  // a loop has no last form
        {10, 0, 1}, {999, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MasterData::getEvolveRank(c.id), c.rank) << c.id;
        EXPECT_EQ(MasterData::getEvolveMaxRank(c.id), c.maxRank) << c.id;
    }
    // Kinds 5, 6 and 8 give the same two answers above, so only the stored entry tells a real rank
    // 0 from the fallback.
    EXPECT_EQ(MasterData::_kivEvolveRank.count(6), 1u);
    EXPECT_EQ(MasterData::_kivEvolveRank.count(5), 0u);
    EXPECT_EQ(MasterData::_kivEvolveRank.count(8), 0u);
}

TEST_F(MasterDataTest, EnumerationWordsAndTexts) {
    struct TypeCase {
        const char* word;
        Type type;
    };
    // The words must match in case: "powerup" is not "powerUp" and ends up as attack, the
    // fallback.
    for (const TypeCase& c : std::vector<TypeCase>{{"balance", Type::balance}, {"reduce", Type::reduce},
                                                   {"heal", Type::heal}, {"evolution", Type::evolution},
                                                   {"powerUp", Type::powerUp}, {"skillUp", Type::skillUp},
                                                   {"attack", Type::attack}, {"", Type::attack},
                                                   {"powerup", Type::attack}}) {
        EXPECT_EQ(typeFromString(c.word), c.type) << c.word;
    }
    struct ElementCase {
        const char* word;
        Element element;
        const char* text;
        const char* icon;
    };
    // Each row is checked in both directions, from word to element and back. The element none has
    // a text of its own but borrows the fire icon.
    for (const ElementCase& c : std::vector<ElementCase>{
             {"fire", Element::fire, "火", "icons/element_fire.png"},
             {"water", Element::water, "水", "icons/element_water.png"},
             {"plant", Element::plant, "草", "icons/element_plant.png"},
             {"light", Element::light, "光", "icons/element_light.png"},
             {"dark", Element::dark, "闇", "icons/element_dark.png"},
             {"", Element::none, "無", "icons/element_fire.png"},
         }) {
        EXPECT_EQ(elementFromString(c.word), c.element) << c.word;
        EXPECT_EQ(stringFromElement(c.element), c.word);
        EXPECT_EQ(textFromElement(c.element), c.text);
        EXPECT_EQ(getElementIconFileName(c.element), c.icon);
    }
    // For a number that is no element the two functions differ: the icon name comes back empty,
    // while the text is the one for none.
    EXPECT_EQ(getElementIconFileName(static_cast<Element>(6)), "");
    EXPECT_EQ(textFromElement(static_cast<Element>(-1)), "無");

    EXPECT_EQ(sizeFromString("S"), MonsterSize::S);
    EXPECT_EQ(sizeFromString("L"), MonsterSize::L);
    // The lower-case letter is not recognised; M is simply what unknown words give.
    EXPECT_EQ(sizeFromString("m"), MonsterSize::M);
    EXPECT_EQ(getHomeShadowFileName(MonsterSize::M), "images/home_shadow_m.png");
    // Battle uses the same shadow images as the home screen.
    EXPECT_EQ(getBattleShadowFileName(MonsterSize::L), "images/home_shadow_l.png");
    // An unknown size value gets the small shadow, although an unknown size word is read as M.
    EXPECT_EQ(getHomeShadowFileName(static_cast<MonsterSize>(7)), "images/home_shadow_s.png");

    const engine::Color3B water = colorFromElement(Element::water);
    // The channels are copied into int vectors so that one check covers all three and a mismatch
    // prints as numbers.
    EXPECT_EQ(std::vector<int>({water.r, water.g, water.b}), std::vector<int>({0, 170, 255}));
    const engine::Color3B none = colorFromElement(Element::none);
    EXPECT_EQ(std::vector<int>({none.r, none.g, none.b}), std::vector<int>({0, 0, 0}));
}

}  // namespace
