/*
 * Checks the rules of a single unit, from its level and parameters to its skill, actions, price,
 * use as material, evolution and texts. All of them rest on a small master document that is loaded
 * before each test and cleared after it. A unit is made either from a level or from experience,
 * and takes its figures from its kind's record at that moment. Most tests are tables of cases,
 * whose expected numbers follow from the figures in the document, so a change there can move
 * results in several tests at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Building.h"
#include "Classes/Kiv.h"
#include "Classes/KivImages.h"
#include "Classes/LevelCurve.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"
#include "tests/TestResourceFiles.h"

namespace {

using kiv::Kiv;

// Kinds: 14 -> 10 -> 11 is one series (tree 1) sharing skill 100 between 14 and 10; 15 -> 12
// loses its skill's cooldown; 16 -> 17 gains one; 313 and the skill-up kinds 20 (fire) and 21 (water) are materials;
// 30 and 31 have flat growth curves.
const char* const kMasterDocument = R"({
  "skills": {
    "100": {"id": 100, "name": "Fire Fang", "cooldown": 5, "lv_max": 10},
    "101": {"id": 101, "name": "Blaze", "cooldown": 4, "lv_max": 3},
    "102": {"id": 102, "name": "", "cooldown": 0, "lv_max": 0}
  },
  "leader_skills": {"a": {"id": 200, "name": "Lead"}},
  "actions": {
    "1": {"name": "slash", "rank": 1},
    "2": {"name": "slash", "rank": 2},
    "3": {"name": "blast", "rank": 3}
  },
  "action_xp_table": {"1": {"xp": 0}, "2": {"xp": 100}, "3": {"xp": 300}},
  "evolution_tree": {"1": [14, 10, 11]},
  "kiv_characters": {
    "brave": {"id": 7, "name": "Brave", "valiation": {"hp": "A", "atk": "B"},
              "normal": {"B": 0.9}, "rare": {"A": 1.1}}
  },
  "kivs": {
    "10": {"id": 10, "name": "Ember", "element": "fire", "type": "attack", "rarity": 3, "max_lv": 50,
           "xp_type": 1000000, "base_xp": 100, "base_price": 50, "init_hp": 100, "max_hp": 1000,
           "init_atk": 50, "max_atk": 500, "init_int": 10, "max_int": 100, "skill_id": 100,
           "leader_skill_id": 200, "max_action_lv": 3, "evolve": 11, "evolution_tree_id": 1,
           "roulettes": [{"lv": 1, "roulette": [1, 1, 1, 1, 1, 1]},
                         {"lv": 2, "roulette": [2, 2, 2, 2, 2, 2]},
                         {"lv": 3, "roulette": [1, 1, 1, 1, 3, 1]}]},
    "11": {"id": 11, "element": "fire", "rarity": 4, "max_lv": 60, "xp_type": 1000000, "skill_id": 101,
           "max_action_lv": 3, "bonus_action_xp": 20, "evolution_tree_id": 1, "base_xp": 10},
    "12": {"id": 12, "element": "water", "rarity": 2, "max_lv": 1, "init_hp": 100, "max_hp": 1000,
           "skill_id": 102},
    "14": {"id": 14, "element": "fire", "rarity": 2, "max_lv": 30, "skill_id": 100, "evolve": 10,
           "evolution_tree_id": 1},
    "15": {"id": 15, "element": "water", "max_lv": 30, "skill_id": 100, "evolve": 12},
    "16": {"id": 16, "element": "water", "max_lv": 30, "skill_id": 102, "evolve": 17},
    "17": {"id": 17, "element": "water", "max_lv": 30, "skill_id": 101},
    "313": {"id": 313, "element": "water", "type": "attack", "max_lv": 1},
    "20": {"id": 20, "element": "fire", "type": "skillUp", "max_lv": 1},
    "21": {"id": 21, "element": "water", "type": "skillUp", "max_lv": 1},
    "30": {"id": 30, "max_lv": 50, "xp_type": 100000},
    "31": {"id": 31, "max_lv": 50, "xp_type": 0}
  }
})";

class KivTest : public ::testing::Test {
protected:
    // In the document the leader skill sits under the key "a" and the nature under "brave", yet
    // the tests reach them as 200 and 7: records are found by the id inside them, not by their
    // key.
    void SetUp() override { ASSERT_TRUE(kivtest::loadMasterData(kMasterDocument)); }
    // The master tables are shared by the process, so kinds left here would be seen by other
    // tests.
    void TearDown() override { kivtest::clearMasterData(); }

    engine::testing::Harness harness;
};

TEST_F(KivTest, ThresholdsFollowTheCubicCurve) {
    Kiv* kiv = Kiv::createWithLv(10, 1, 1, 0, 0);
    // The threshold is the xp type times ((level - 1) / 98) cubed, rounded to the nearest whole
    // number. Level 10 gives 1000000 x (9 / 98)^3 = 774.55, so 775, and level 99 gives the xp type
    // itself.
    const std::vector<std::pair<int, int>> thresholds = {{1, 0}, {2, 1}, {3, 8}, {10, 775}, {99, 1000000}};
    for (const auto& [level, expected] : thresholds) EXPECT_EQ(kiv->lvToExp(level), expected) << level;
}

TEST_F(KivTest, KeptCurvesAnswerAsTheFormulaForEveryXpTypeAndLevel) {
    // More xp types than the curves kept, so that the kept ones are dropped and made again.
    for (int round = 0; round < 2; ++round) {
        // 101 different xp types per round. The second round asks again for those dropped in the
        // first, so a curve made anew must give the same answers.
        for (int xpType = 1000; xpType <= 101000; xpType += 1000) {
            const kiv::LevelCurve& curve = kiv::LevelCurve::of(xpType);
            // Levels at and below 1 and far above any kind's top must agree with the formula too,
            // as must the two neighbours 255 and 256.
            for (const int level : {-3, 0, 1, 2, 50, 99, 255, 256, 1000}) {
                ASSERT_EQ(curve.at(level), kiv::LevelCurve::compute(xpType, level)) << xpType << " " << level;
            }
        }
    }
    EXPECT_EQ(kiv::LevelCurve::of(1000000).at(10), 775);
}

TEST_F(KivTest, LevelFromExperience) {
    struct Case {
        int masterId;
        int exp;
        int expectedLv;
    };
    // A threshold counts as reached when the experience equals it: 774 is still level 9 and 775 is
    // level 10. For kind 10, 125000 is exactly level 50, since (49 / 98)^3 is 1/8, and more
    // experience stays at its max_lv of 50. For kind 30, level 2 costs 100000 / 941192, which
    // rounds to 0, so a unit without experience is already level 2. An xp type of 0 keeps kind 31
    // at level 1, as does the unknown kind 999.
    const std::vector<Case> cases = {
        {10, 0, 1},    {10, 1, 2},          {10, 774, 9},   {10, 775, 10},
        {10, 125000, 50}, {10, 99999999, 50}, {30, 0, 2},    {31, 0, 1},
        {31, 99999999, 1}, {999, 5000, 1},
    };
    for (const Case& c : cases) {
        Kiv* kiv = Kiv::createWithExp(c.masterId, c.exp, 1, 0, 0);
        EXPECT_EQ(kiv->lv, c.expectedLv) << c.masterId << " exp " << c.exp;
        // The experience is kept as given, even beyond what the top level needs.
        EXPECT_EQ(kiv->exp, c.exp);
    }
    // A unit made from a level gets no matching experience, so exp can't be used to work its level
    // out again.
    EXPECT_EQ(Kiv::createWithLv(10, 30, 1, 0, 0)->exp, 0);
}

TEST_F(KivTest, LevelOfAnExperienceIsTheHighestItsThresholdReachesOnEveryCurve) {
    // The largest xp types make thresholds that pass the int range and fall again.
    for (const int xpType : {1, 100000, 1000000, 123456789, 1500000000, 2147483647}) {
        const kiv::LevelCurve& curve = kiv::LevelCurve::of(xpType);
        // Top levels of 0 and 1 both have to give level 1, the lowest answer there is.
        for (const int highest : {0, 1, 2, 50, 99, 254, 255, 256, 300}) {
            // The ends of the int range go in along with values around zero.
            std::vector<int> experiences = {-1, 0, 1, 2147483647, -2147483647 - 1};
            for (const int level : {2, 10, 50, 99, 200, 255, 300}) {
                // One below a threshold and the threshold itself, the two places where a search is
                // easily off by one. For the large xp types these values are themselves thresholds
                // that wrapped.
                experiences.push_back(curve.at(level) - 1);
                experiences.push_back(curve.at(level));
            }
            for (const int experience : experiences) {
                int scanned = 1;
                // The plain scan defines the right answer. It doesn't stop at the first threshold
                // out of reach, because where thresholds fall again a higher level can still be
                // reached.
                for (int candidate = 1; candidate <= highest; ++candidate) {
                    if (experience >= curve.at(candidate)) scanned = candidate;
                }
                ASSERT_EQ(curve.levelOf(experience, highest), scanned) << xpType << " " << highest << " " << experience;
            }
        }
    }
}

TEST_F(KivTest, PercentToNextLevelIsZeroWithoutASpan) {
    // The result is rounded: 3 / 7 is 42.86 percent, so 43.
    EXPECT_EQ(Kiv::createWithExp(10, 4, 1, 0, 0)->expPercentToNextLv(), 43);  // (4 - 1) / (8 - 1)
    // 775 is exactly where level 10 begins, so nothing of the next span is done yet.
    EXPECT_EQ(Kiv::createWithExp(10, 775, 1, 0, 0)->expPercentToNextLv(), 0);
    EXPECT_EQ(Kiv::createWithLv(30, 1, 1, 0, 0)->expPercentToNextLv(), 0);  // levels 1 and 2 both at 0
    // With an xp type of 0 no level has a span, and the division by zero has to be avoided.
    EXPECT_EQ(Kiv::createWithExp(31, 500, 1, 0, 0)->expPercentToNextLv(), 0);
}

TEST_F(KivTest, ParametersGrowQuadraticallyAndScaleWithTheNature) {
    struct Case {
        int masterId;
        int lv;
        int natureId;
        int hp;
        int attack;
        int intelligence;
    };
    // A value is init + (max - init) x ((lv - 1) / (max_lv - 1))^2, rounded. Kind 10 at level 25
    // has 100 + 900 x (24 / 49)^2 = 315.9, so 316 hit points. The nature scales only the top
    // value: 100 + (1100 - 100) x (24 / 49)^2 = 339.9, so 340, and level 1 stays at 100. With a
    // max_lv of 1 the divisor would be 0, which is why kind 12 takes its top value directly.
    const std::vector<Case> cases = {
        {10, 1, 0, 100, 50, 10},
        {10, 25, 0, 316, 158, 32},
        {10, 50, 0, 1000, 500, 100},
        {10, 25, 7, 340, 158, 32},    // rarity 3 reads the "rare" tier: hit points 1.1, attack grade absent
        {10, 50, 7, 1100, 500, 100},
        {12, 1, 0, 1000, 0, 0},       // a single level is the top value
        {12, 1, 7, 1000, 0, 0},       // rarity 2 reads "normal", which has no grade A
        {10, 50, 99, 1000, 500, 100}, // unknown nature
    };
    for (const Case& c : cases) {
        Kiv* kiv = Kiv::createWithLv(c.masterId, c.lv, 1, 0, c.natureId);
        EXPECT_EQ(kiv->hp, c.hp) << c.masterId << " lv " << c.lv << " nature " << c.natureId;
        EXPECT_EQ(kiv->attack, c.attack) << c.masterId << " lv " << c.lv << " nature " << c.natureId;
        EXPECT_EQ(kiv->intelligence, c.intelligence) << c.masterId << " lv " << c.lv;
        // Power is the plain sum of the three, after the nature has been applied.
        EXPECT_EQ(kiv->getPower(), c.hp + c.attack + c.intelligence);
    }
}

TEST_F(KivTest, TowerBonusRaisesHitPointsOfItsElementOnly) {
    engine::Dictionary* fire = engine::Dictionary::create();
    fire->set(engine::Number::create(3), "lv");
    fire->set(engine::Number::create(120), "mat");
    fire->set(engine::Number::create(1.15), "effect");
    // The table below holds only a raw pointer, so this owner has to outlive its use.
    std::unique_ptr<Building> fireTower = Building::create(BuildingType::hp, kiv::Element::fire, fire);
    ASSERT_NE(fireTower, nullptr);
    // One row with a place for each element; null means that there is no tower for it.
    Building::Table table(1, std::vector<Building*>(6, nullptr));
    table[0][static_cast<int>(kiv::Element::fire)] = fireTower.get();

    Kiv* fireUnit = Kiv::createWithLv(10, 50, 1, 0, 0);
    // 1000 x 1.15 = 1150.
    EXPECT_EQ(fireUnit->getRevisedHP(table), 1150);
    EXPECT_EQ(fireUnit->getRevisedAttackValue(table), fireUnit->attack);
    EXPECT_EQ(fireUnit->getRevisedIntelligence(table), fireUnit->intelligence);
    EXPECT_EQ(fireUnit->getRevisedPower(table), 1150 + 500 + 100);

    Kiv* waterUnit = Kiv::createWithLv(12, 1, 1, 0, 0);
    EXPECT_EQ(waterUnit->getRevisedHP(table), waterUnit->hp);
    // A table with no rows at all is allowed and means no bonus.
    EXPECT_EQ(waterUnit->getRevisedPower(Building::Table()), waterUnit->getPower());
}

TEST_F(KivTest, SkillLevelAndCooldown) {
    struct Case {
        int masterId;
        int skillLv;
        int expectedSkillLv;
        int expectedCooldown;
        std::string skillString;
    };
    // The cooldown is the skill's own minus the skill level, but at least 1: 5 - 1 = 4 at level 1,
    // and 5 - 9 would be negative. "MAX" appears at the skill's lv_max of 10. Kind 12's skill has
    // no cooldown, so the level asked for is dropped to 0 and shown as a dash.
    const std::vector<Case> cases = {
        {10, 1, 1, 4, "Lv.1"},  {10, 4, 4, 1, "Lv.4"},   {10, 9, 9, 1, "Lv.9"},
        {10, 10, 10, 1, "Lv.MAX"}, {12, 5, 0, 0, "Lv.-"}, // a skill without cooldown keeps 0
    };
    for (const Case& c : cases) {
        Kiv* kiv = Kiv::createWithLv(c.masterId, 1, c.skillLv, 0, 0);
        EXPECT_EQ(kiv->getSkillLv(), c.expectedSkillLv) << c.masterId << " " << c.skillLv;
        EXPECT_EQ(kiv->getSkillCooldown(), c.expectedCooldown) << c.masterId << " " << c.skillLv;
        // The turn value is one more than the cooldown, also for a skill without one, where it is
        // 1.
        EXPECT_EQ(kiv->getSkillCooldownTurn(), c.expectedCooldown + 1);
        EXPECT_EQ(kiv->getSkillString(), c.skillString);
    }
}

TEST_F(KivTest, ActionLevelProgressAndRoulette) {
    struct Case {
        int actionXp;
        int actionLv;
        int xpForNext;
        float perNext;
        int rank;
    };
    // Action levels begin at 0, 100 and 300. With 200 the unit is level 2, needs 100 more and is
    // halfway: (200 - 100) / (300 - 100). At the top level 3 nothing is needed and the share is
    // fixed at 1. The rank shows which roulette is in use: its first cell is action 1, 2 and then
    // 1 again.
    const std::vector<Case> cases = {
        {0, 1, 100, 0.0f, 1}, {50, 1, 50, 0.5f, 1}, {100, 2, 200, 0.0f, 2}, {200, 2, 100, 0.5f, 2},
        {300, 3, 0, 1.0f, 1}, {9999, 3, 0, 1.0f, 1},
    };
    for (const Case& c : cases) {
        Kiv* kiv = Kiv::createWithLv(10, 1, 1, c.actionXp, 0);
        EXPECT_EQ(kiv->actionLv, c.actionLv) << c.actionXp;
        EXPECT_EQ(kiv->calcActionXpForNextLv(), c.xpForNext) << c.actionXp;
        EXPECT_FLOAT_EQ(kiv->calcActionXpPerNextLv(), c.perNext) << c.actionXp;
        EXPECT_EQ(kiv->getAction(0).rank, c.rank) << c.actionXp;
    }
    // Cell 4 is the one place where the third roulette has action 3.
    EXPECT_EQ(Kiv::createWithLv(10, 1, 1, 300, 0)->getAction(4).name, "blast");
    // A roulette has six cells, 0 to 5. Cell 6 gives an action without a name.
    EXPECT_EQ(Kiv::createWithLv(10, 1, 1, 0, 0)->getAction(6).name, "");

    // Without action levels: level 0, the first roulette (none here) and never at the top.
    Kiv* flat = Kiv::createWithLv(12, 1, 1, 300, 0);
    EXPECT_EQ(flat->actionLv, 0);
    EXPECT_TRUE(flat->getCurrentRoulette().actions.empty());
    // The next threshold counts as 0 here, so the need comes out negative. Callers must be ready
    // for that on kinds without action levels.
    EXPECT_EQ(flat->calcActionXpForNextLv(), 0 - 300);
    EXPECT_NE(flat->calcActionXpPerNextLv(), 1.0f);
}

TEST_F(KivTest, ActionUpdateNeedsBothRankAndNameToChange) {
    Kiv* kiv = Kiv::createWithLv(10, 1, 1, 0, 0);
    EXPECT_FALSE(kiv->hasActionUpdateByLvup(2, 2));
    // Actions 1 and 2 are both "slash", so every cell gets a new rank but keeps its name.
    EXPECT_FALSE(kiv->hasActionUpdateByLvup(1, 2));  // only the rank differs
    // The other five cells go from rank 2 to rank 1 under the same name and would not count alone;
    // cell 4 goes from "slash" to "blast".
    EXPECT_TRUE(kiv->hasActionUpdateByLvup(2, 3));   // cell 4 becomes another action
    EXPECT_TRUE(kiv->hasActionUpdateByLvup(1, 3));
}

TEST_F(KivTest, MaterialExperienceAndPrices) {
    Kiv* fireBase = Kiv::createWithLv(10, 10, 1, 0, 0);
    Kiv* waterBase = Kiv::createWithLv(12, 1, 1, 0, 0);
    Kiv* material = Kiv::createWithLv(10, 10, 1, 0, 0);
    // base_xp 100 x level 10.
    EXPECT_EQ(material->getExpAsMaterial(), 1000);
    // The base has the same element, so it gets half as much again; the water base gets the plain
    // 1000.
    EXPECT_EQ(material->getExpAsMaterialOfBase(fireBase), 1500);
    EXPECT_EQ(material->getExpAsMaterialOfBase(waterBase), 1000);
    // base_price 50 x level 10.
    EXPECT_EQ(material->getPrice(), 500);

    Kiv* topBase = Kiv::createWithLv(10, 50, 1, 0, 0);
    EXPECT_EQ(fireBase->calcPowerupPrice({material, material, material}), 4000);
    EXPECT_EQ(topBase->calcPowerupPrice({material}), 2250);
    // Even an empty list of materials has a price.
    EXPECT_EQ(topBase->calcPowerupPrice({}), 1000);
}

TEST_F(KivTest, ActionExperienceOnlyWithinTheSeriesAndCappedByWhatTheBaseNeeds) {
    struct Case {
        int materialId;
        int materialActionXp;
        int baseActionXp;
        int expected;
    };
    // The cap comes from the base's top action level: it begins at 300, so a base with 250 can
    // take only 50 of the 70 offered. The kind's bonus of 20 is added before the cap.
    const std::vector<Case> cases = {
        {11, 50, 0, 70},    // own 50 plus the kind's bonus 20
        {11, 50, 250, 50},  // the base needs only 50 more for action level 3
        {11, 50, 300, 0},   // the base is at its top
        {14, 50, 0, 50},    // same tree, no bonus
        {10, 80, 0, 80},    // same kind
        {12, 50, 0, 0},     // another series
    };
    for (const Case& c : cases) {
        Kiv* base = Kiv::createWithLv(10, 1, 1, c.baseActionXp, 0);
        Kiv* material = Kiv::createWithLv(c.materialId, 1, 1, c.materialActionXp, 0);
        EXPECT_EQ(material->getActionExpAsMaterialOfBase(base), c.expected) << c.materialId << " " << c.baseActionXp;
    }
}

TEST_F(KivTest, ValidMaterials) {
    struct Case {
        const char* what;
        int materialId;
        int baseSkillLv;
        int baseActionXp;
        bool expected;
    };
    // A base action experience of 300 is the top, which shuts out action experience as a reason,
    // so those cases turn on the skill alone. Likewise a base skill level of 10 shuts out the
    // skill. Kind 11 brings no experience of its own, yet its bonus of 20 makes it useful to a
    // base at 0.
    const std::vector<Case> cases = {
        {"313 for a skill that can grow", 313, 1, 300, true},
        {"313 for a skill at its top", 313, 10, 300, false},
        {"skill-up of the base's element", 20, 1, 300, true},
        {"skill-up of another element", 21, 1, 300, false},
        {"same skill id", 14, 1, 300, true},
        {"same skill id, skill at its top", 14, 10, 300, false},
        {"action experience while below the top action level", 11, 10, 0, true},
        {"series member without experience to give, skill at its top", 11, 10, 300, false},
        {"unrelated kind", 12, 1, 300, false},
    };
    for (const Case& c : cases) {
        Kiv* base = Kiv::createWithLv(10, 1, c.baseSkillLv, c.baseActionXp, 0);
        // The material's own skill level and action experience are the same in all cases; only its
        // kind varies.
        Kiv* material = Kiv::createWithLv(c.materialId, 1, 1, 0, 0);
        EXPECT_EQ(material->isValidMaterialForBase(base), c.expected) << c.what;
    }
    Kiv* noSkillBase = Kiv::createWithLv(12, 1, 1, 0, 0);
    // The base's skill has an lv_max of 0 and can't grow, so even the material that fits elements
    // other than its own is refused.
    EXPECT_FALSE(Kiv::createWithLv(313, 1, 1, 0, 0)->isValidMaterialForBase(noSkillBase));
}

TEST_F(KivTest, EvolutionKeepsNatureAndActionExperienceAndCarriesTheSkillLevel) {
    struct Case {
        int masterId;
        int skillLv;
        int evolvedId;
        int expectedSkillLv;
    };
    // With a new skill the level is halved and rounded down, then held between 1 and the new
    // skill's lv_max: 7 becomes 3. The same skill id skips all that, and a new skill without
    // cooldown gives 0 whatever the old level was.
    const std::vector<Case> cases = {
        {14, 7, 10, 7},  // same skill id keeps the level
        {10, 7, 11, 3},  // halved to 3, within lvMax 3
        {10, 10, 11, 3}, // halved to 5, lowered to lvMax 3
        {10, 1, 11, 1},  // halved to 0, raised to 1
        {15, 6, 12, 0},  // the new skill has no cooldown
        {16, 0, 17, 1},  // from no skill: 0 halved, raised to 1
    };
    for (const Case& c : cases) {
        // Level 20 is given so that the fall back to level 1 can be seen; 120 and nature 7 must
        // come through unchanged.
        Kiv* kiv = Kiv::createWithLv(c.masterId, 20, c.skillLv, 120, 7);
        Kiv* evolved = kiv->createEvolvedKiv();
        ASSERT_NE(evolved, nullptr) << c.masterId;
        EXPECT_EQ(evolved->getId(), c.evolvedId);
        EXPECT_EQ(evolved->skillLv, c.expectedSkillLv) << c.masterId << " skill " << c.skillLv;
        EXPECT_EQ(evolved->exp, 0);
        EXPECT_EQ(evolved->lv, 1);
        EXPECT_EQ(evolved->actionXp, 120);
        EXPECT_EQ(evolved->natureId, 7);
    }
    // Kind 11 names no next form, so callers have to check for null.
    EXPECT_EQ(Kiv::createWithLv(11, 1, 1, 0, 0)->createEvolvedKiv(), nullptr);
}

TEST_F(KivTest, EvolveSeriesAndMaxRarity) {
    Kiv* first = Kiv::createWithLv(14, 1, 1, 0, 0);
    // The series is decided by the shared evolution tree, not by being neighbours: 14 and 11 have
    // 10 between them.
    EXPECT_TRUE(first->isSameEvolveSeries(Kiv::createWithLv(11, 1, 1, 0, 0)));
    EXPECT_FALSE(first->isSameEvolveSeries(Kiv::createWithLv(12, 1, 1, 0, 0)));
    // Kind 12 belongs to no tree, but a kind is still in one series with itself.
    EXPECT_TRUE(Kiv::createWithLv(12, 1, 1, 0, 0)->isSameEvolveSeries(Kiv::createWithLv(12, 1, 1, 0, 0)));
    EXPECT_EQ(first->getMaxRarity(), 4);                                // rarity 2, two forms to go
    EXPECT_EQ(Kiv::createWithLv(10, 1, 1, 0, 0)->getMaxRarity(), 4);    // rarity 3, one form to go
    EXPECT_EQ(Kiv::createWithLv(11, 1, 1, 0, 0)->getMaxRarity(), 4);
}

TEST_F(KivTest, UnknownKindIsAnEmptyLevelOneUnit) {
    // The level asked for by 5000 experience, the skill level 3 and the nature all have no record
    // to work with.
    Kiv* kiv = Kiv::createWithExp(999, 5000, 3, 50, 7);
    EXPECT_EQ(kiv->lv, 1);
    EXPECT_EQ(kiv->hp + kiv->attack + kiv->intelligence, 0);
    EXPECT_EQ(kiv->skillLv, 0);
    EXPECT_EQ(kiv->skillCooldown, 0);
    EXPECT_EQ(kiv->createEvolvedKiv(), nullptr);
    // The text means "none" and is shown in place of an empty name.
    EXPECT_EQ(kiv->getSkillNameOrNothing(), "なし");
    EXPECT_EQ(kiv->getLeaderSkillNameOrNothing(), "なし");
    // Looking up an unknown kind must not add an empty record to the table, as a map's index
    // operator would.
    EXPECT_EQ(kiv::KivMasterDataManager::masters.count(999), 0u);
}

TEST_F(KivTest, MasterRecordIsTheUnitsOwnCopy) {
    Kiv* kiv = Kiv::createWithLv(10, 1, 1, 0, 0);
    // Everything below is read after the tables are empty, so it can only come from what the unit
    // took over when it was made: its kind, both skills and its actions.
    kivtest::clearMasterData();
    EXPECT_EQ(kiv->getName(), "Ember");
    EXPECT_EQ(kiv->getSkill().name, "Fire Fang");
    EXPECT_EQ(kiv->getLeaderSkill().name, "Lead");
    EXPECT_EQ(kiv->getAction(0).name, "slash");
}

TEST_F(KivTest, Texts) {
    Kiv* midLevel = Kiv::createWithLv(10, 12, 1, 0, 7);
    EXPECT_EQ(midLevel->getLvStringWithOutLv(), "12");
    // Below the top level the plain and the mixed form are alike; at the top the plain one keeps
    // "Lv." and the mixed one is "MAX" alone.
    EXPECT_EQ(midLevel->getLvString(), "Lv.12");
    EXPECT_EQ(midLevel->getLvStringMixed(), "Lv.12");
    EXPECT_EQ(midLevel->getTypeString(), "攻撃タイプ");
    EXPECT_EQ(midLevel->getElementString(), "火属性");
    EXPECT_EQ(midLevel->getSkillNameOrNothing(), "Fire Fang");
    EXPECT_EQ(midLevel->getLeaderSkillNameOrNothing(), "Lead");
    EXPECT_EQ(midLevel->getNatureName(), "Brave");

    Kiv* top = Kiv::createWithLv(10, 50, 1, 0, 0);
    EXPECT_EQ(top->getLvString(), "Lv.MAX");
    EXPECT_EQ(top->getLvStringMixed(), "MAX");
    // Nature 0 has no record, which gives an empty name.
    EXPECT_EQ(top->getNatureName(), "");
    EXPECT_EQ(Kiv::createWithLv(21, 1, 1, 0, 0)->getTypeString(), "スキルアップタイプ");
    EXPECT_EQ(Kiv::createWithLv(12, 1, 1, 0, 0)->getElementString(), "水属性");
}

TEST_F(KivTest, ImageNamesFallBackToPlaceholders) {
    // Only kind 10 gets pictures, and only two of them; kind 11 has none, so its look-ups all fall
    // back.
    kivtest::writeFile(harness.resourcePath(), "fellow_face/fellow_face_10.png", kivtest::pngHeader(8, 8));
    kivtest::writeFile(harness.resourcePath(), "monsters/home/home_body_10.png", kivtest::pngHeader(16, 16));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Set before the first look-up, so that the files just written can be found.
    files->setSearchPaths({harness.resourcePath()});

    EXPECT_EQ(kiv::getIconName(10), files->fullPathForFilename("fellow_face/fellow_face_10.png"));
    // Guards the check above, which would also hold if both sides had fallen back to the same
    // name.
    EXPECT_NE(kiv::getIconName(10), "fellow_face_0.png");
    EXPECT_EQ(Kiv::createWithLv(10, 1, 1, 0, 0)->getHomeImageName(),
              files->fullPathForFilename("monsters/home/home_body_10.png"));
    EXPECT_NE(Kiv::createWithLv(10, 1, 1, 0, 0)->createBodySpriteForHome(), nullptr);

    // The look-ups share one signature, so a plain function pointer lets a single loop cover them.
    struct Case {
        std::string (*lookup)(int);
        const char* fallback;
    };
    const std::vector<Case> cases = {
        {kiv::getIconName, "fellow_face_0.png"},           {kiv::getLargeIconName, "player_face_0.png"},
        {kiv::getHomeIconName, "face_home_0.png"},         {kiv::getSquareIconName, "square_fellow_face_0.png"},
        {kiv::getHomeImageName, "body_0.png"},             {kiv::getBattleImageName, "body_0.png"},
        {kiv::getRecommendedImageName, "recommended_0.png"},
    };
    // The fallback is the bare file name, without the folder or full path that a found picture
    // has.
    for (const Case& c : cases) EXPECT_EQ(c.lookup(11), c.fallback);
    // The test writes no placeholder picture either, so there is nothing to make a sprite from and
    // callers get null.
    EXPECT_EQ(Kiv::createWithLv(11, 1, 1, 0, 0)->createFaceIconSprite(), nullptr);
    EXPECT_EQ(kiv::getActionIconSpriteFrame(1), nullptr);
}

}  // namespace
