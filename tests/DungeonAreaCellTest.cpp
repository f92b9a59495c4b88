/*
 * Builds a world from JSON, creates an area plate from its layout, hands it the area and reads the
 * named nodes of the plate. The world has to be updated before the area is looked up, and the
 * saved hard mode is set before the plate is made, since it decides which stages and which bonus
 * are shown. The wording of the remaining time is also checked on its own, without a plate. The
 * last test uses an area with most of its fields absent or of the wrong type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Dungeon/TimeLeftText.h"
#include "Classes/DungeonAreaCell.h"
#include "Classes/DungeonWorld.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/SaveDataManager.h"
#include "engine/json/Json.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Finders.h"
#include "engine/ui/Label.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;

// One world of two areas: area 7 with normal and hard stages, its normal bonus ending in the
// given seconds (none when negative) and a hard bonus without end; area 8 with normal stages only.
std::string worldJson(long long bonusSeconds) {
    const long long now = engine::clock::nowUnixSeconds();
    const std::string normalBonus =
        bonusSeconds < 0 ? R"({"coin":{"value":1.5}})"
                         : R"({"normal":{"xp":{"value":2,"end_at":)" + std::to_string(now + bonusSeconds) + "}}}";
    return R"({"normal":[{"id":3,"name":"Dunes","description":"Dry.","areas":[
        {"id":7,"name":"Oasis","x":150,"y":420,"difficulty":12,"rate":)" +
           normalBonus + R"(,"hard":{"drop":{"value":3,"end_at":)" + std::to_string(now + 60) + R"(}},
         "stages":[{"id":1,"clear":true,"is_new":false},{"id":2,"clear":false,"is_new":true},
                   {"id":501,"is_hard":true,"clear":true,"is_new":false}]},
        {"id":8,"name":"Ruins","x":300,"y":500,"difficulty":13,"stages":[{"id":3,"clear":true}]}]}]})";
}

// The area plate of the world map read from its packaged layout.
class DungeonAreaCellTest : public kivtest::ScreenFixture {
protected:
    // Gives null when the layout yields no such plate or the area is not in the world, so callers
    // have to check before use. Each call replaces the world data before it looks up the area.
    DungeonAreaCell* plateFor(int areaId, long long bonusSeconds) {
        Dungeon::World::update(engine::json::parseDictionary(worldJson(bonusSeconds)));
        auto* plate = dynamic_cast<DungeonAreaCell*>(kiv::createNodeFromCCB(LayoutNames::DungeonAreaCell));
        const Dungeon::Area* area = Dungeon::WorldCollection::getInstance()->findArea(areaId);
        if (plate == nullptr || area == nullptr) return nullptr;
        plate->setArea(*area);
        return plate;
    }
    static engine::Node* member(engine::Node* plate, const std::string& name) {
        return testing::findByMember(plate, name);
    }
    // A missing node or one that is not a label gives a marker text, so the comparison fails with
    // a readable message instead of a crash.
    static std::string text(engine::Node* plate, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(member(plate, name));
        return label != nullptr ? label->getString() : "(no label)";
    }
};

TEST(TimeLeftTextTest, DaysAboveOneDayMinutesUpToAnHourAndASecondHoursBetween) {
    // The limits belong to the smaller unit: 86400 seconds still read as 24 hours and 3600 as 60
    // minutes, while one second more switches to 1 day and 1 hour. Days and hours are cut, so 5400
    // seconds, an hour and a half, read as 1 hour. Less than a minute, zero and times already past
    // read as 1 minute.
    const std::vector<std::pair<long long, std::string>> cases = {
        {5400, "あと1時間"},   {59, "あと1分"},      {86400, "あと24時間"}, {172800, "あと2日"},
        {86401, "あと1日"},    {3601, "あと1時間"},   {3600, "あと60分"},
        {0, "あと1分"},        {-30, "あと1分"},
    };
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(Dungeon::timeLeftText(seconds), expected) << seconds;
}

TEST_F(DungeonAreaCellTest, ThePlateStandsOnTheMapAndShowsItsNormalBonusWithTheTimeItHasLeft) {
    struct Case {
        long long bonusSeconds;
        const char* timeLeft;  // null: hidden
    };
    // The last case has a bonus without an end: the rate stays visible and only the time label is
    // hidden.
    for (const Case c : {Case{5400, "あと1時間"}, Case{59, "あと1分"}, Case{86400, "あと24時間"},
                         Case{172800, "あと2日"}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.bonusSeconds);
        DungeonAreaCell* plate = plateFor(7, c.bonusSeconds);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getPosition(), engine::Vec2(150, 420));
        EXPECT_EQ(plate->getArea().id, 7);
        EXPECT_EQ(text(plate, "nameLabel"), "Oasis");
        EXPECT_EQ(text(plate, "difficultyLabel"), "12");
        // Only stages 1 and 2 count in normal mode; the cleared hard stage 501 does not make up
        // for stage 2.
        EXPECT_FALSE(member(plate, "clearLabel")->isVisible()) << "stage 2 is not cleared";
        EXPECT_TRUE(member(plate, "newCCBNode")->isVisible());
        EXPECT_TRUE(member(plate, "rateShade")->isVisible());
        EXPECT_EQ(text(plate, "rateNameLabel"), c.timeLeft != nullptr ? "EXP" : "ゴールド");
        EXPECT_EQ(text(plate, "rateNumberLabel"), c.timeLeft != nullptr ? "×2" : "×1.5");
        EXPECT_EQ(member(plate, "timeLimitLabel")->isVisible(), c.timeLeft != nullptr);
        if (c.timeLeft != nullptr) {
            EXPECT_EQ(text(plate, "timeLimitLabel"), c.timeLeft);
        }
        engine::Node* name = member(plate, "rateNameLabel");
        // The number starts 3 points right of the name's right edge, so it has to be placed after
        // the name text is set; EXP and ゴールド differ in width.
        EXPECT_FLOAT_EQ(member(plate, "rateNumberLabel")->getPositionX(), name->getBoundingBox().getMaxX() + 3);
        engine::Node* title = member(plate, "nameLabel");
        engine::Node* arrow = member(plate, "arrow");
        // The title is centred on its position, so half its width reaches its right edge, and the
        // arrow's own width is added to that. A longer area name pushes the arrow further right.
        EXPECT_FLOAT_EQ(arrow->getPositionX(),
                        title->getPositionX() + title->getContentSize().width / 2 + arrow->getContentSize().width);
        EXPECT_FLOAT_EQ(arrow->getPositionY(), title->getPositionY() - 2);
    }
}

TEST_F(DungeonAreaCellTest, AWorldSavedAsHardShowsTheHardMarksAndBonusAndAPlateWithoutBonusHidesItsRate) {
    // The mode is saved per world, and 3 is the id of the world that worldJson builds.
    kiv::SaveDataManager::getInstance()->setWorldHardMode(true, 3);
    DungeonAreaCell* hard = plateFor(7, 5400);
    ASSERT_NE(hard, nullptr);
    EXPECT_TRUE(member(hard, "clearLabel")->isVisible()) << "its one hard stage is cleared";
    EXPECT_FALSE(member(hard, "newCCBNode")->isVisible());
    EXPECT_EQ(text(hard, "rateNameLabel"), "ドロップ");
    EXPECT_EQ(text(hard, "rateNumberLabel"), "×3");
    // This comes from the 60 seconds of the hard bonus; the 5400 passed in belong to the normal
    // one and must not show.
    EXPECT_EQ(text(hard, "timeLimitLabel"), "あと1分");

    // Back to normal mode, because area 8 has no hard stage. Its only stage is cleared and it has
    // neither a rate nor a hard bonus.
    kiv::SaveDataManager::getInstance()->setWorldHardMode(false, 3);
    DungeonAreaCell* plain = plateFor(8, 5400);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(member(plain, "clearLabel")->isVisible());
    for (const char* hidden : {"rateShade", "rateNameLabel", "rateNumberLabel", "timeLimitLabel"}) {
        EXPECT_FALSE(member(plain, hidden)->isVisible()) << hidden;
    }
}

TEST_F(DungeonAreaCellTest, APlateGrowsWhileATouchRestsOnItAndRunsItsOutro) {
    DungeonAreaCell* plate = plateFor(8, -1);
    ASSERT_NE(plate, nullptr);
    plate->selected();
    EXPECT_FLOAT_EQ(plate->getScale(), DungeonAreaCell::kSelectedScale);
    plate->unselected();
    EXPECT_FLOAT_EQ(plate->getScale(), 1.0f);
    plate->outro();
    // The animation manager of a node made from a layout is kept as its user object, which is
    // where the running sequence can be read.
    auto* manager = dynamic_cast<engine::AnimationManager*>(plate->getUserObject());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getRunningSequenceName(), "Outro");
}

}  // namespace

namespace {

TEST_F(DungeonAreaCellTest, AnAreaWithoutPositionNameOrStageListStillMakesAPlateAtTheMapsCorner) {
    Dungeon::World::update(engine::json::parseDictionary(
        R"({"normal":[{"id":4,"name":"Bare","description":"","areas":[{"id":40,"stages":{"id":1},"rate":[]}]}]})"));
    const Dungeon::Area* area = Dungeon::WorldCollection::getInstance()->findArea(40);
    ASSERT_NE(area, nullptr);
    auto* plate = dynamic_cast<DungeonAreaCell*>(kiv::createNodeFromCCB(LayoutNames::DungeonAreaCell));
    ASSERT_NE(plate, nullptr);
    plate->setArea(*area);
    EXPECT_EQ(plate->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(text(plate, "nameLabel"), "");
    EXPECT_EQ(text(plate, "difficultyLabel"), "0");
    // The clear mark stays hidden too: an area without stages does not count as cleared.
    for (const char* hidden : {"clearLabel", "newCCBNode", "rateShade", "timeLimitLabel"}) {
        EXPECT_FALSE(member(plate, hidden)->isVisible()) << hidden;
    }
}

}  // namespace
