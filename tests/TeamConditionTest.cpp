/*
 * Checks the choices offered for a team's conditions: lists of values, the texts shown for them,
 * and the lookup from a value back to its position. The two lists of a condition run in parallel,
 * so an index found in the values also picks the text. Each call builds its list anew, and a
 * lookup that fails answers 0, the first choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/TeamCondition.h"
#include "engine/base/Array.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/testing/Harness.h"

namespace {

class TeamConditionTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

// Copies the numbers into a vector so that a mismatch prints the contents. A null entry is not
// handled here, as each one is dereferenced.
std::vector<int> valuesOf(const engine::Array* array) {
    std::vector<int> values;
    for (std::size_t i = 0; i < array->count(); ++i) values.push_back(array->getNumber(i)->intValue());
    return values;
}

std::vector<std::string> textsOf(const engine::Array* array) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < array->count(); ++i) texts.push_back(array->getString(i)->getString());
    return texts;
}

TEST_F(TeamConditionTest, ValueAndTextListsOfEveryCondition) {
    // Holds the functions rather than their arrays, so the lists are built when the case is
    // checked.
    struct Case {
        engine::Array* (*values)();
        engine::Array* (*texts)();
        std::vector<int> expectedValues;
        std::vector<std::string> expectedTexts;
    };
    // A value is not its index: the order list is 1, 2, 5, 6, so value 5 sits at index 2 and goes
    // with the third text. Adding a choice means adding to both lists at the same place.
    const std::vector<Case> cases = {
        {TeamCondition::getAcceptPolicyParamArray, TeamCondition::getAcceptPolicyTexts, {1, 2},
         {"自動承認", "手動承認"}},
        {TeamCondition::getOrderByParamArray, TeamCondition::getOrderByTexts, {1, 2, 5, 6},
         {"新着順", "古い順", "所属人数多い順", "所属人数少ない順"}},
        {TeamCondition::getMinLevelParamArray, TeamCondition::getMinLevelTexts, {1, 10, 30, 50, 75, 100},
         {"だれでも", "10〜", "30〜", "50〜", "75〜", "100〜"}},
        {TeamCondition::getAtmosphere1ParamArray, TeamCondition::getAtmosphere1Texts, {0, 1, 2, 3},
         {"指定なし", "がっつり", "そこそこ", "まったり"}},
        {TeamCondition::getAtmosphere2ParamArray, TeamCondition::getAtmosphere2Texts, {0, 1, 2, 3, 4},
         {"指定なし", "書き込み多め", "書き込み少なめ", "ヴォール多め", "ヴォール少なめ"}},
        {TeamCondition::getPlayTimeParamArray, TeamCondition::getPlayTimeTexts, {0, 1, 2, 3, 4},
         {"指定なし", "朝・昼がにぎやか", "夕方がにぎやか", "夜がにぎやか", "深夜がにぎやか"}},
        {TeamCondition::getTeamSizeParamArray, TeamCondition::getTeamSizeTexts, {0, 1, 2, 3, 4},
         {"指定なし", "メンバー5人未満", "メンバー5人以上", "メンバー10人以上", "メンバー15人以上"}},
        {TeamCondition::getScoutOrderByParamArray, TeamCondition::getScoutOrderByTexts, {1, 2, 3, 4, 5, 6, 7, 8},
         {"新着順", "古い順", "総戦力高い順", "総戦力低い順", "Lv高い順", "Lv低い順", "プレイ日数新しい順",
          "プレイ日数古い順"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valuesOf(c.values()), c.expectedValues);
        EXPECT_EQ(textsOf(c.texts()), c.expectedTexts);
    }
}

TEST_F(TeamConditionTest, EveryCallBuildsANewArray) {
    engine::Array* first = TeamCondition::getMinLevelParamArray();
    engine::Array* second = TeamCondition::getMinLevelParamArray();
    // Two lists held at once have different addresses, so adding entries to one does not lengthen
    // the other.
    EXPECT_NE(first, second);
    EXPECT_EQ(valuesOf(first), valuesOf(second));
    EXPECT_NE(TeamCondition::getMinLevelTexts(), TeamCondition::getMinLevelTexts());
}

TEST_F(TeamConditionTest, IndexOfValuePicksTheFirstEntryWhenNothingMatches) {
    engine::Array* withGap = engine::Array::create();
    withGap->add(engine::Number::create(1));
    // The null is stored as an entry of its own. Looking for 3 in {1, null, 3} is expected to give
    // 0, not 2, so a value behind a null entry is not found.
    withGap->add(nullptr);
    withGap->add(engine::Number::create(3));
    struct Case {
        const engine::Array* values;
        int value;
        int expected;
    };
    // An answer of 0 has two meanings: value 1 really is at index 0 of the minimum levels, while
    // 9999 is not in the list at all. An empty or null list also gives 0.
    const std::vector<Case> cases = {
        {TeamCondition::getMinLevelParamArray(), 50, 3},   {TeamCondition::getMinLevelParamArray(), 9999, 0},
        {TeamCondition::getMinLevelParamArray(), 1, 0},    {TeamCondition::getMinLevelParamArray(), 100, 5},
        {TeamCondition::getOrderByParamArray(), 5, 2},     {TeamCondition::getOrderByParamArray(), -1, 0},
        {TeamCondition::getScoutOrderByParamArray(), 8, 7}, {engine::Array::create(), 1, 0},
        {nullptr, 1, 0},                                    {withGap, 3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TeamCondition::indexOfValue(c.values, c.value), c.expected) << c.value;
}

}  // namespace
