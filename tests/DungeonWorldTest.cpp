/*
 * Checks how dungeon data from JSON becomes worlds, areas and stages. A parsed dictionary goes
 * either to a static area or rate reader, whose result is inspected directly, or to the world
 * update, which fills a shared collection that is then queried by id. Several inputs are partial
 * or malformed, and the readers must skip what they can't use and leave defaults, such as 0 for a
 * bonus kind and -1 for its end. Rest times follow the engine clock, which a test moves by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DungeonArea.h"
#include "Classes/DungeonStage.h"
#include "Classes/DungeonWorld.h"
#include "Classes/DungeonWorldCollection.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Sprite.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;

class DungeonTest : public ::testing::Test {
protected:
    testing::Harness harness;

    // EXPECT and not ASSERT, as a fatal assertion can't be used in a function that returns a
    // value.
    static engine::Dictionary* parse(const std::string& json) {
        engine::Dictionary* dictionary = engine::json::parseDictionary(json);
        EXPECT_NE(dictionary, nullptr) << json;
        return dictionary;
    }
};

// Bonuses are tried in a set order, drop ahead of coin and stamina, coin ahead of xp, and the
// first value above 1 wins even if a later one is larger. The order in the JSON doesn't matter:
// stamina written before drop still yields drop.
TEST_F(DungeonTest, RateStructPicksTheFirstBonusAboveOne) {
    struct Case {
        const char* name;
        const char* json;
        // When true, an entry without end_at is passed over; when false, end_at isn't used and the
        // result keeps -1.
        bool endTimeRequired;
        std::string label;
        int kind;
        float value;
        int endAt;
    };
    // In the first case drop is exactly 1.0 and so no bonus; coin's 1.5 qualifies with its end
    // 200, and xp's 3 no longer matters. In the second neither entry qualifies, so kind and value
    // stay 0, but the end is 400, from material.
    const std::vector<Case> cases = {
        {"drop at 1.0 passes to coin, keeping coin's end", R"({"drop":{"value":1.0,"end_at":100},
          "coin":{"value":1.5,"end_at":200},"xp":{"value":3,"end_at":300}})",
         true, "ゴールド", 3, 1.5f, 200},
        {"no bonus chosen keeps the last end seen", R"({"drop":{"value":1.0,"end_at":100},
          "material":{"value":0.5,"end_at":400}})",
         true, "", 0, 0.0f, 400},
        {"end required: entry without end_at skipped", R"({"xp":{"value":2}})", true, "", 0, 0.0f, -1},
        {"end not required: xp without end_at", R"({"xp":{"value":2}})", false, "EXP", 1, 2.0f, -1},
        {"end not required: end_at ignored", R"({"stamina":{"value":2,"end_at":50}})", false, "スタミナ", 6, 2.0f,
         -1},
        {"material", R"({"material":{"value":1.2,"end_at":7}})", true, "資材", 4, 1.2f, 7},
        {"drop wins over later keys", R"({"stamina":{"value":2,"end_at":1},"drop":{"value":2,"end_at":9}})", true,
         "ドロップ", 2, 2.0f, 9},
        {"entry that is not a dictionary", R"({"drop":2,"coin":{"value":"2","end_at":5}})", true, "", 0, 0.0f, -1},
        {"empty", R"({})", true, "", 0, 0.0f, -1},
    };
    for (const Case& c : cases) {
        // The mode must make no difference here, so both passes expect the same result.
        for (bool hardMode : {false, true}) {
            const RateStruct rate = Dungeon::Area::rateStructFromDictionary(parse(c.json), hardMode, c.endTimeRequired);
            EXPECT_EQ(rate.label, c.label) << c.name;
            EXPECT_EQ(rate.kind, c.kind) << c.name;
            EXPECT_FLOAT_EQ(rate.value, c.value) << c.name;
            EXPECT_EQ(rate.endAt, c.endAt) << c.name;
        }
    }
}

// Stages go to the normal or the hard list by is_hard, which counts as false when absent. The bare
// 7 is skipped without ending the reading, so stage 3 still arrives.
TEST_F(DungeonTest, AreaSplitsStagesByModeAndSetsFlags) {
    const Dungeon::Area area = Dungeon::Area::areaFromDictionary(parse(R"({
        "id": 12, "name": "森", "description": "d", "background": "forest", "x": 30, "y": 40, "difficulty": 2,
        "stages": [
            {"id": 1, "name": "s1", "clear": true, "stamina": 5, "wave_num": 3, "bg": "b1", "difficulty": 1},
            {"id": 2, "name": "h1", "clear": false, "is_hard": true, "is_new": true},
            7,
            {"id": 3, "name": "s2", "clear": true, "is_new": false,
             "rate": {"xp": {"value": 2.0, "end_at": 1704070000}}}
        ]})"));
    EXPECT_EQ(area.id, 12);
    EXPECT_EQ(area.name, "森");
    EXPECT_EQ(area.background, "forest");
    EXPECT_EQ(area.x, 30);
    EXPECT_EQ(area.y, 40);
    EXPECT_EQ(area.difficulty, 2);
    ASSERT_EQ(area.normalStages.size(), 2u);
    ASSERT_EQ(area.hardStages.size(), 1u);
    EXPECT_EQ(area.normalStages[0].id, 1);
    EXPECT_EQ(area.normalStages[1].id, 3);
    EXPECT_EQ(area.normalStages[0].areaName, "森");
    EXPECT_EQ(area.hardStages[0].areaId, 12);
    EXPECT_EQ(area.normalStages[0].stamina, 5);
    EXPECT_EQ(area.normalStages[0].waveNum, 3);
    EXPECT_EQ(area.normalStages[0].bg, "b1");
    EXPECT_EQ(area.normalStages[1].rate.kind, 1);
    EXPECT_EQ(area.normalStages[1].getRateStruct().endAt, 1704070000);
    // Both normal stages are cleared and neither is new; the one hard stage is the reverse, which
    // shows that the flags of the two modes are kept apart.
    EXPECT_TRUE(area.normalCleared);
    EXPECT_FALSE(area.normalHasNew);
    EXPECT_FALSE(area.hardCleared);
    EXPECT_TRUE(area.hardHasNew);
    EXPECT_EQ(area.startAt, 0);
    EXPECT_EQ(area.endAt, 0);
}

// A mode without stages counts as cleared if stages is an array: one uncleared normal stage gives
// false for normal and true for hard. If stages is missing or isn't an array, both flags stay
// false.
TEST_F(DungeonTest, AreaClearedFlagsWithoutStagesOfAMode) {
    struct Case {
        const char* json;
        bool normalCleared;
        bool hardCleared;
    };
    const std::vector<Case> cases = {
        {R"({"id":1,"stages":[]})", true, true},
        {R"({"id":1,"stages":[{"id":5,"clear":false}]})", false, true},
        {R"({"id":1,"stages":[{"id":5,"clear":true,"is_hard":true}]})", true, true},
        {R"({"id":1})", false, false},
        {R"({"id":1,"stages":{"id":5}})", false, false},
    };
    for (const Case& c : cases) {
        const Dungeon::Area area = Dungeon::Area::areaFromDictionary(parse(c.json));
        EXPECT_EQ(area.normalCleared, c.normalCleared) << c.json;
        EXPECT_EQ(area.hardCleared, c.hardCleared) << c.json;
    }
}

TEST_F(DungeonTest, AreaBonusesAndOpeningTimes) {
    // The normal bonus sits under rate.normal, but the hard one is read from a hard entry beside
    // rate, not inside it.
    const Dungeon::Area nested = Dungeon::Area::areaFromDictionary(parse(R"({
        "id": 1, "start_at": 100, "end_at": 200,
        "rate": {"normal": {"coin": {"value": 2, "end_at": 150}}},
        "hard": {"drop": {"value": 3, "end_at": 160}}})"));
    EXPECT_EQ(nested.startAt, 100);
    EXPECT_EQ(nested.endAt, 200);
    EXPECT_EQ(nested.getRateStruct(false).kind, 3);
    EXPECT_EQ(nested.getRateStruct(false).endAt, 150);
    EXPECT_EQ(nested.getRateStruct(true).kind, 2);
    EXPECT_FLOAT_EQ(nested.getRateStruct(true).value, 3.0f);

    // "rate" itself is the normal bonus, read without end times.
    const Dungeon::Area flat = Dungeon::Area::areaFromDictionary(parse(R"({
        "id": 2, "end_at": 200, "rate": {"xp": {"value": 2}}})"));
    EXPECT_EQ(flat.normalRate.label, "EXP");
    EXPECT_EQ(flat.normalRate.endAt, -1);
    EXPECT_EQ(flat.hardRate.kind, 0);
    EXPECT_EQ(flat.endAt, 0) << "an end time without a start time is ignored";

    // Without "rate" the hard bonus is not read.
    const Dungeon::Area noRate = Dungeon::Area::areaFromDictionary(parse(R"({
        "id": 3, "hard": {"drop": {"value": 3, "end_at": 160}}})"));
    EXPECT_EQ(noRate.hardRate.kind, 0);
    EXPECT_EQ(noRate.hardRate.endAt, -1);
}

TEST_F(DungeonTest, RestTimeOnTheEngineClock) {
    // The expected seconds are exact, so the clock must stand still between this reading and the
    // calls below.
    const int now = static_cast<int>(engine::clock::nowUnixSeconds());
    struct Case {
        int endAt;
        int seconds, days, hours, minutes;
    };
    // Each getter gives the whole remaining time in its unit, rounded down, not a part of a split
    // time: 90000 s is 90000 / 86400 = 1 day, 90000 / 3600 = 25 hours or 90000 / 60 = 1500
    // minutes. An end of 0 gives -1 from all four, and a past end gives the negative seconds
    // undivided.
    const std::vector<Case> cases = {
        {0, -1, -1, -1, -1},
        {now + 90000, 90000, 1, 25, 1500},
        {now + 59, 59, 0, 0, 0},
        {now, 0, 0, 0, 0},
        {now - 30, -30, -30, -30, -30},
    };
    for (const Case& c : cases) {
        Dungeon::Area area;
        area.endAt = c.endAt;
        EXPECT_EQ(area.getRestSeconds(), c.seconds) << c.endAt - now;
        EXPECT_EQ(area.getRestDays(), c.days) << c.endAt - now;
        EXPECT_EQ(area.getRestHours(), c.hours) << c.endAt - now;
        EXPECT_EQ(area.getRestMinutes(), c.minutes) << c.endAt - now;
    }

    Dungeon::Area area;
    area.endAt = now + 3600;
    // The rest is worked out at the call, not stored: half an hour passes, so 3600 - 1800 = 1800 s
    // are left, or 30 minutes.
    engine::clock::advanceMs(1800 * 1000);
    EXPECT_EQ(area.getRestSeconds(), 1800);
    EXPECT_EQ(area.getRestMinutes(), 30);
}

// Whole values lose their decimals, so 2.0 prints as 2. A half is written as 1/2 for kind 6, the
// stamina bonus, but as 0.5 for kind 1.
TEST_F(DungeonTest, FormattedRateString) {
    struct Case {
        int kind;
        float value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1, 2.0f, "×2"}, {3, 1.5f, "×1.5"}, {2, 10.0f, "×10"}, {6, 0.5f, "×1/2"}, {1, 0.5f, "×0.5"}, {6, 2.0f, "×2"},
    };
    for (const Case& c : cases) {
        RateStruct rate;
        rate.kind = c.kind;
        rate.value = c.value;
        EXPECT_EQ(Dungeon::Stage::formattedRateString(rate), c.text) << c.kind << " " << c.value;
    }
}

// World 2 is dropped for having no areas, world 4 for lacking a description and the string for not
// being a dictionary. Worlds 1 and 3 remain, in that order.
TEST_F(DungeonTest, UpdateBuildsWorldsStagesAndSpecialAreas) {
    Dungeon::World::update(parse(R"({
        "normal": [
            {"id": 1, "name": "w1", "description": "d1", "areas": [
                {"id": 10, "name": "a10", "stages": [{"id": 100, "name": "first"}, {"id": 101, "is_hard": true}]},
                {"id": 11, "name": "a11", "stages": [{"id": 110}]}]},
            {"id": 2, "name": "empty", "description": "d", "areas": []},
            {"id": 3, "name": "w3", "description": "d3", "areas": [
                {"id": 30, "stages": [{"id": 100, "name": "second"}, {"id": 300}]}]},
            {"id": 4, "name": "no description", "areas": [{"id": 40}]},
            "not a world"
        ],
        "special": [
            {"id": 50, "name": "event", "stages": [{"id": 500}, {"id": 501, "is_hard": true}]}
        ]})"));
    Dungeon::WorldCollection* collection = Dungeon::WorldCollection::getInstance();

    ASSERT_EQ(collection->worlds.size(), 2u);
    EXPECT_EQ(collection->worlds[0].id, 1);
    EXPECT_EQ(collection->worlds[0].imageName, "world_1.png");
    EXPECT_EQ(collection->worlds[1].id, 3);
    ASSERT_EQ(collection->specialAreas.size(), 1u);
    EXPECT_TRUE(collection->specialAreas[0].isSpecial);
    EXPECT_FALSE(collection->worlds[0].areas[0].isSpecial);

    // Stage 100 occurs in worlds 1 and 3; the one read first is kept.
    EXPECT_EQ(collection->findStage(100).name, "first");
    EXPECT_EQ(collection->findStage(101).areaId, 10);
    EXPECT_EQ(collection->findStage(300).areaId, 30);
    EXPECT_EQ(collection->findStage(500).areaName, "event");
    EXPECT_EQ(collection->stages.count(501), 0u) << "hard stages of special areas are not mapped";
    // The five are 100, 101, 110, 300 and 500: the repeated 100 counts once and 501 is left out.
    EXPECT_EQ(collection->stages.size(), 5u);

    // An unknown id gives a default stage, recognised by its id 0, and the lookup must not insert
    // it into the map.
    const Dungeon::Stage missing = collection->findStage(999);
    EXPECT_EQ(missing.id, 0);
    EXPECT_TRUE(missing.name.empty());
    EXPECT_EQ(missing.rate.endAt, -1);
    EXPECT_EQ(collection->stages.size(), 5u) << "a miss adds nothing";

    ASSERT_NE(collection->findWorld(3), nullptr);
    EXPECT_EQ(collection->findWorld(3)->name, "w3");
    EXPECT_EQ(collection->findWorld(2), nullptr);
    ASSERT_NE(collection->findArea(11), nullptr);
    EXPECT_EQ(collection->findArea(11)->name, "a11");
    // Area lookup covers the special areas too, but they belong to no world, so the world of area
    // 50 is -1, as for an unknown area.
    ASSERT_NE(collection->findArea(50), nullptr);
    EXPECT_TRUE(collection->findArea(50)->isSpecial);
    EXPECT_EQ(collection->findArea(40), nullptr);
    EXPECT_EQ(collection->findWorldIdFromAreaId(30), 3);
    EXPECT_EQ(collection->findWorldIdFromAreaId(50), -1);
    EXPECT_EQ(collection->findWorldIdFromAreaId(12345), -1);
}

TEST_F(DungeonTest, UpdateReplacesEverything) {
    Dungeon::World::update(parse(R"({
        "normal": [{"id": 1, "name": "w", "description": "d", "areas": [{"id": 10, "stages": [{"id": 100}]}]}],
        "special": [{"id": 50, "stages": [{"id": 500}]}]})"));
    // Without a normal list the worlds are emptied, not kept from the call before, and stages 100
    // and 500 leave the map with their areas.
    Dungeon::World::update(parse(R"({"special": [{"id": 60, "stages": [{"id": 600}]}]})"));
    Dungeon::WorldCollection* collection = Dungeon::WorldCollection::getInstance();
    EXPECT_TRUE(collection->worlds.empty());
    ASSERT_EQ(collection->specialAreas.size(), 1u);
    EXPECT_EQ(collection->specialAreas[0].id, 60);
    EXPECT_EQ(collection->findStage(100).id, 0);
    EXPECT_EQ(collection->findStage(500).id, 0);
    EXPECT_EQ(collection->findStage(600).id, 600);

    // The pointer fetched earlier is still read after this update, so the collection must be
    // changed in place, not replaced by another object.
    Dungeon::World::update(parse("{}"));
    EXPECT_TRUE(collection->specialAreas.empty());
    EXPECT_TRUE(collection->stages.empty());
}

TEST_F(DungeonTest, BackgroundSpriteStaysInItsFolder) {
    kivtest::writeFile(harness.resourcePath(), "worlds/area_background/forest.png", kivtest::pngHeader(8, 8));
    // Lies one folder above the backgrounds, where ../secret would lead. As the file exists, the
    // null below shows that the name was refused and not that nothing was found.
    kivtest::writeFile(harness.resourcePath(), "worlds/secret.png", kivtest::pngHeader(8, 8));
    Dungeon::Area area;
    area.background = "forest";
    EXPECT_NE(area.getBackgroundSprite(), nullptr);
    area.background = "../secret";
    EXPECT_EQ(area.getBackgroundSprite(), nullptr);
    area.background = "missing";
    EXPECT_EQ(area.getBackgroundSprite(), nullptr);
}

}  // namespace
