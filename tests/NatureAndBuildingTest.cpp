/*
 * Checks two sources of battle ratios: the nature table, which is filled from master data and held
 * in a global, and Building objects, which are made from dictionaries. Nature lookups go from a
 * nature's grade for a parameter to the number for that grade in a rarity tier. Both sides fall
 * back to a ratio of 1 when a value is absent or out of range, so a caller can multiply by the
 * result without checking first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Building.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"

namespace {

using kiv::Nature;

// The repeated "B" and the second entry with id 1 are deliberate, since the first of each must
// win. The key "valiation" is spelled the way the loader reads it, so correcting it here would
// make every ratio 1.
const char* const kNatures = R"({"kiv_characters": {
  "a": {"id": 1, "name": "Brave", "valiation": {"hp": "A", "atk": "B", "int": null},
        "normal": {"B": 0.5, "B": 0.7}, "rare": {"A": 1.1}, "s_rare": {"A": 1.2, "B": "x"},
        "ss_rare": {"A": 1.3}},
  "b": {"id": 2, "name": "Plain"},
  "c": {"id": 1, "name": "Duplicate"}
}})";

class NatureAndBuildingTest : public ::testing::Test {
protected:
    // The table is global, so it is cleared on both sides of a test: before, to start from a null
    // table, and after, to leave nothing for other tests.
    void SetUp() override { kivtest::clearMasterData(); }
    void TearDown() override { kivtest::clearMasterData(); }

    engine::testing::Harness harness;
};

TEST_F(NatureAndBuildingTest, EveryRatioIsOneBeforeTheFirstLoad) {
    EXPECT_EQ(g_NatureParamTable, nullptr);
    EXPECT_FLOAT_EQ(Nature::getHPRatio(1, 3), 1.0f);
    EXPECT_EQ(Nature::getNatureName(1), "");
    // An array in place of the object still counts as a successful load, but it creates no table.
    ASSERT_TRUE(kivtest::loadMasterData(R"({"kiv_characters": [1]})"));
    EXPECT_EQ(g_NatureParamTable, nullptr);
}

TEST_F(NatureAndBuildingTest, RatioByGradeAndRarityTier) {
    ASSERT_TRUE(kivtest::loadMasterData(kNatures));
    struct Case {
        int parameter;
        int natureId;
        int rarity;
        float expected;
    };
    // Two neighbouring rarities share a tier: 3 and 4 both read "rare". For hit points at rarity
    // 5, the grade is "A" and the "s_rare" entry for "A" is 1.2. For attack at rarity 2, the grade
    // is "B" and "normal" gives 0.5.
    const std::vector<Case> cases = {
        {NatureParam::HitPoints, 1, 1, 1.0f},     // "normal" has no A
        {NatureParam::HitPoints, 1, 0, 1.0f},
        {NatureParam::HitPoints, 1, 3, 1.1f},     {NatureParam::HitPoints, 1, 4, 1.1f},
        {NatureParam::HitPoints, 1, 5, 1.2f},     {NatureParam::HitPoints, 1, 8, 1.3f},
        {NatureParam::HitPoints, 1, 9, 1.0f},     // no fifth tier
        {NatureParam::HitPoints, 1, -3, 1.0f},
        {NatureParam::Attack, 1, 2, 0.5f},        // the first of a repeated grade
        {NatureParam::Attack, 1, 5, 1.0f},        // not a number
        {NatureParam::Intelligence, 1, 3, 1.0f},  // null grade
        {NatureParam::HitPoints, 2, 3, 1.0f},     // without "valiation"
        {NatureParam::HitPoints, 3, 3, 1.0f},     // unknown nature
        {7, 1, 3, 1.0f},                          // unknown parameter
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Nature::getNatureRatio(c.parameter, c.natureId, c.rarity), c.expected)
            << c.parameter << " " << c.natureId << " " << c.rarity;
    }
    EXPECT_FLOAT_EQ(Nature::getAttackRatio(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(Nature::getIntelligenceRatio(1, 1), 1.0f);
    EXPECT_EQ(Nature::getNatureName(1), "Brave");  // the first of a repeated id
    EXPECT_EQ(Nature::getNatureName(2), "Plain");
}

TEST_F(NatureAndBuildingTest, LoadReplacesTheTableWholeOnlyWhenItCarriesNatures) {
    ASSERT_TRUE(kivtest::loadMasterData(kNatures));
    // Data without natures leaves the table alone, while the next load, which brings only nature
    // 5, drops nature 1 instead of merging.
    ASSERT_TRUE(kivtest::loadMasterData("{}"));
    EXPECT_EQ(Nature::getNatureName(1), "Brave");
    ASSERT_TRUE(kivtest::loadMasterData(R"({"kiv_characters": {"z": {"id": 5, "name": "Calm"}}})"));
    EXPECT_EQ(Nature::getNatureName(1), "");
    EXPECT_EQ(Nature::getNatureName(5), "Calm");
}

// The effect is passed as text so that a null pointer can mean that the key is absent, which a
// plain double could not express.
engine::Dictionary* buildingDictionary(bool withLv, bool withMat, const char* effect) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    if (withLv) dictionary->set(engine::Number::create(4), "lv");
    if (withMat) dictionary->set(engine::Number::create(250), "mat");
    if (effect != nullptr) dictionary->set(engine::Number::create(std::stod(effect)), "effect");
    return dictionary;
}

TEST_F(NatureAndBuildingTest, BuildingNeedsLevelAndMaterial) {
    // "lv" and "mat" are each required, and a null dictionary is refused in the same way, with a
    // null result.
    EXPECT_EQ(Building::create(BuildingType::hp, kiv::Element::fire, buildingDictionary(false, true, "1.1")), nullptr);
    EXPECT_EQ(Building::create(BuildingType::hp, kiv::Element::fire, buildingDictionary(true, false, "1.1")), nullptr);
    EXPECT_EQ(Building::create(BuildingType::hp, kiv::Element::fire, nullptr), nullptr);

    engine::Dictionary* full = buildingDictionary(true, true, "1.1");
    full->set(engine::Number::create(200), "prev_mat");
    full->set(engine::Number::create(400), "next_mat");
    full->set(engine::Bool::create(true), "is_max_lv");
    const std::unique_ptr<Building> building = Building::create(BuildingType::hp, kiv::Element::dark, full);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->lv, 4);
    EXPECT_EQ(building->mat, 250);
    EXPECT_DOUBLE_EQ(building->effect, 1.1);
    EXPECT_EQ(building->prevMat, 200);
    EXPECT_EQ(building->nextMat, 400);
    EXPECT_TRUE(building->isMaxLv);
    EXPECT_EQ(building->element, kiv::Element::dark);

    // The remaining keys are optional: effect falls back to 1, which changes nothing when
    // multiplied, the neighbouring materials to 0 and the maximum flag to false.
    const std::unique_ptr<Building> bare =
        Building::create(BuildingType::attack, kiv::Element::water, buildingDictionary(true, true, nullptr));
    ASSERT_NE(bare, nullptr);
    EXPECT_DOUBLE_EQ(bare->effect, 1.0);
    EXPECT_EQ(bare->prevMat + bare->nextMat, 0);
    EXPECT_FALSE(bare->isMaxLv);
}

TEST_F(NatureAndBuildingTest, EffectPercentageRoundsHalvesAwayFromZero) {
    // Both half cases go up: 1.125 gives 13 and 0.875 gives -12. Rounding 112.5 to 113 and 87.5 to
    // 88 and then taking off 100 yields these numbers. A double cannot hold 1.15 exactly, so
    // cutting off the fraction instead of rounding could give 14.
    const std::vector<std::pair<const char*, int>> cases = {
        {"1.05", 5}, {"1.2", 20}, {"1.15", 15}, {"1.0", 0}, {"0.95", -5}, {"1.125", 13}, {"0.875", -12}, {nullptr, 0},
    };
    for (const auto& [effect, percent] : cases) {
        const auto building =
            Building::create(BuildingType::hp, kiv::Element::fire, buildingDictionary(true, true, effect));
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->getEffectPercentage(), percent) << (effect ? effect : "absent");
    }
}

TEST_F(NatureAndBuildingTest, EffectRatioOutsideTheTableIsOne) {
    const auto fire = Building::create(BuildingType::hp, kiv::Element::fire, buildingDictionary(true, true, "1.25"));
    // The table is indexed by building type, then by element. It has one row, for hp, with six
    // slots, and only the fire slot is filled. It holds plain pointers, so the building must
    // outlive it.
    Building::Table table(1, std::vector<Building*>(6, nullptr));
    table[0][1] = fire.get();
    EXPECT_FLOAT_EQ(Building::getEffectRatio(table, BuildingType::hp, kiv::Element::fire), 1.25f);
    // The fallbacks in turn: an empty slot, a row past the end, an element one past the last slot,
    // a negative element and a table without rows.
    EXPECT_FLOAT_EQ(Building::getEffectRatio(table, BuildingType::hp, kiv::Element::water), 1.0f);
    EXPECT_FLOAT_EQ(Building::getEffectRatio(table, BuildingType::attack, kiv::Element::fire), 1.0f);
    EXPECT_FLOAT_EQ(Building::getEffectRatio(table, BuildingType::hp, static_cast<kiv::Element>(6)), 1.0f);
    EXPECT_FLOAT_EQ(Building::getEffectRatio(table, BuildingType::hp, static_cast<kiv::Element>(-1)), 1.0f);
    EXPECT_FLOAT_EQ(Building::getEffectRatio({}, BuildingType::hp, kiv::Element::fire), 1.0f);
}

}  // namespace
