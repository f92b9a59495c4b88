/*
 * Drives the world carousel with drags, taps and presses and checks where it comes to rest. Most
 * tests read the map through the endpoint before opening the screen, so the worlds are known when
 * the carousel appears; one skips that read to get a carousel without worlds. The tests then step
 * frames until offset and index agree on one row. Two of them follow a world into the area list
 * and check its id there.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/API/Dungeons.h"
#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonCarousel.h"
#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/Dungeon/DungeonWorldCell.h"
#include "Classes/Dungeon/DungeonWorldSelectLayer.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/TreeDump.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

constexpr float kRow = DungeonWorldSelectLayer::kRowHeight;

// The world carousel as the returning player, the map read from the in-process sandbox, on the
// manual clock with real drags and taps.
class DungeonWorldSelectLayerTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    // The map of one world, or of every world for 0.
    void readWorlds(int worldId) {
        auto* dungeons = make<HomeApi::Dungeons>();
        // ASSERT_EQ returns without a value, so this helper has to be void. A failure here ends
        // the helper, not the test that called it.
        ASSERT_EQ(exchange([&] { dungeons->requestNormalArea(worldId); }), completedOne);
    }
    // Null when the screen shown is of another type, so callers assert on the result before using
    // it.
    DungeonWorldSelectLayer* openCarousel() {
        return dynamic_cast<DungeonWorldSelectLayer*>(open(LayoutNames::DungeonWorldSelectLayer));
    }
    static float offsetOf(DungeonWorldSelectLayer* screen) { return screen->getTableView()->getContentOffset().y; }
    // Null while the panel has no child with the picture tag, which is how the test without worlds
    // sees an empty panel.
    static engine::Node* picture(DungeonWorldSelectLayer* screen) {
        return testing::findByMember(screen, "worldImageBack")->getChildByTag(DungeonWorldSelectLayer::kPictureTag);
    }
    // A point on the list, in world space.
    static engine::Vec2 onList(float y) { return engine::Vec2(170, y); }
    // The offset falls by one row height per index, so row 1 rests at exactly -kRow. The index
    // alone is not enough: it can already name the end row while the table is still on its way
    // there.
    static bool restsOn(DungeonWorldSelectLayer* screen, int index) {
        return screen->getCurrentIndex() == index && offsetOf(screen) == -kRow * static_cast<float>(index) &&
               !screen->getTableView()->isDragging();
    }
};

TEST_F(DungeonWorldSelectLayerTest, WithOneWorldUnlistedAsThePreviousTheCarouselStartsAboveItSnapsToItAndItsPanelOpensIt) {
    readWorlds(1);
    // The screen is brought up by hand and stepped once, so that the starting offset is read
    // before the snap changes it.
    kiv::transitionTo(LayoutNames::DungeonWorldSelectLayer);
    testing::step();
    auto* screen = dynamic_cast<DungeonWorldSelectLayer*>(shownScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(offsetOf(screen), kRow) << "row -1, above the first row";
    EXPECT_EQ(screen->getCurrentIndex(), -1);
    testing::runFor(0.5f);
    EXPECT_TRUE(restsOn(screen, 0));
    ASSERT_NE(picture(screen), nullptr);
    EXPECT_EQ(picture(screen)->getOpacity(), 255);
    // Table cells count the blank rows too, so the cell of world index 0 is found at
    // kBlankRowsBefore.
    auto* current = dynamic_cast<DungeonWorldCell*>(screen->getTableView()->cellAtIndex(DungeonCarousel::kBlankRowsBefore));
    ASSERT_NE(current, nullptr);
    EXPECT_FLOAT_EQ(current->getPlate()->getScale(), 1.2f);
    EXPECT_EQ(current->getPlate()->getColor(), engine::Color3B(255, 255, 255));

    ASSERT_TRUE(press(screen, "worldImageBack"));
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonAreaSelectLayer>() != nullptr && inputEnabled(); })) << testing::dumpTree();
    EXPECT_EQ(shown<DungeonAreaSelectLayer>()->getCurrentWorldId(), 1);
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getSelectedWorldId(), 1);
}

TEST_F(DungeonWorldSelectLayerTest, ASlowReleaseBetweenRowsSnapsToTheNearerOneAndRowTapsScrollOrOpen) {
    readWorlds(0);
    DungeonWorldSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing::runUntil([&] { return restsOn(screen, 0); }, 2));

    // A tenth of a row: back to the first world.
    testing::drag(onList(500), onList(483), 0.5f, 30);
    // The drag covers 17 points in half a second, 34 points a second, so it neither reaches the
    // next row nor starts a glide.
    ASSERT_TRUE(testing::runUntil([&] { return restsOn(screen, 0); }, 3)) << offsetOf(screen);
    // Past half a row, slowly: on to the second world, whose picture the panel shows.
    testing::drag(onList(500), onList(390), 1.0f, 60);
    // 110 points in one second stay well below the 500 that would make the table glide.
    ASSERT_TRUE(testing::runUntil([&] { return restsOn(screen, 1); }, 3)) << offsetOf(screen);
    testing::step();  // the frame after the last snap draws the row at rest
    ASSERT_NE(picture(screen), nullptr);
    EXPECT_EQ(picture(screen)->getOpacity(), 255);

    // The first world's row scrolls into place; tapped again, it opens that world.
    auto* first = screen->getTableView()->cellAtIndex(DungeonCarousel::kBlankRowsBefore);
    ASSERT_NE(first, nullptr);
    testing::tap(centre(first));
    ASSERT_TRUE(testing::runUntil([&] { return restsOn(screen, 0); }, 2)) << offsetOf(screen);
    // The first tap only scrolled: the same carousel is still the screen shown.
    EXPECT_EQ(shown<DungeonWorldSelectLayer>(), screen);
    // Looked up again because the table has scrolled since, and the tap must hit the cell that
    // stands for this row now.
    first = screen->getTableView()->cellAtIndex(DungeonCarousel::kBlankRowsBefore);
    ASSERT_NE(first, nullptr);
    testing::tap(centre(first));
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonAreaSelectLayer>() != nullptr; })) << testing::dumpTree();
    EXPECT_EQ(shown<DungeonAreaSelectLayer>()->getCurrentWorldId(), 1);
}

TEST_F(DungeonWorldSelectLayerTest, AFlickFasterThanFiveHundredPointsASecondGlidesBeforeItSnaps) {
    readWorlds(0);
    DungeonWorldSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing::runUntil([&] { return restsOn(screen, 0); }, 2));
    // Over 0.05 seconds this is 1600 points a second, more than three times the limit.
    testing::drag(onList(500), onList(420), 0.05f, 3);  // 80 points in three frames
    float before = offsetOf(screen);
    int gliding = 0;
    for (int frame = 0; frame < 10; ++frame) {
        testing::step();
        const float moved = offsetOf(screen) - before;
        before = offsetOf(screen);
        // Moving on to later rows lowers the offset, hence the minus sign. Times 60 frames gives
        // points a second: a step of -10 is 600 and counts, a step of -8 is 480 and does not.
        if (-moved * 60 >= 500) ++gliding;
    }
    EXPECT_GE(gliding, 2) << "the table glides on after the release";
    ASSERT_TRUE(testing::runUntil([&] { return restsOn(screen, 1); }, 4)) << offsetOf(screen);
}

TEST_F(DungeonWorldSelectLayerTest, DraggedFarPastEitherEndTheCarouselComesToRestOnTheEndRow) {
    readWorlds(0);
    DungeonWorldSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    testing::drag(onList(300), onList(900), 0.5f, 30);  // far above the first row
    // The index is already held to the first row before the table has settled, so the wait below
    // checks the offset as well.
    EXPECT_EQ(screen->getCurrentIndex(), 0);
    ASSERT_TRUE(testing::runUntil([&] { return restsOn(screen, 0); }, 4)) << offsetOf(screen);
    testing::drag(onList(1000), onList(60), 0.5f, 30);  // far below the last row
    // Index 1 is the last row, since the full map gives two worlds.
    EXPECT_EQ(screen->getCurrentIndex(), 1);
    ASSERT_TRUE(testing::runUntil([&] { return restsOn(screen, 1); }, 4)) << offsetOf(screen);
}

// No map is read here, so there is no row to snap to and the index keeps its starting value of -1.
TEST_F(DungeonWorldSelectLayerTest, WithoutWorldsTheCarouselStaysStillAndItsBackLeadsToTheAreaList) {
    DungeonWorldSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    testing::runFor(0.5f);
    EXPECT_EQ(screen->getCurrentIndex(), -1);
    EXPECT_EQ(picture(screen), nullptr);
    // The panel accepts the press, yet with no world to open the carousel must still be shown half
    // a second later.
    ASSERT_TRUE(press(screen, "worldImageBack"));
    testing::runFor(0.5f);
    EXPECT_EQ(shown<DungeonWorldSelectLayer>(), screen);
    testing::back();
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonAreaSelectLayer>() != nullptr; })) << testing::dumpTree();
}

}  // namespace
