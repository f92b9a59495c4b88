/*
 * Moves the special-area carousel with drags, flicks and taps, and checks which area becomes
 * current, where the list comes to rest and which screen follows. The list's vertical offset is
 * the shared measure: at rest it equals minus the row height times the current index, so index 0
 * rests at 0 and index 2 at minus two rows. Moving the list up raises the offset and lowers the
 * index. The helpers translate between offsets, list indices and table cells, and openCarousel
 * waits until the list is still, because the drags are measured from a resting place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonCarousel.h"
#include "Classes/Dungeon/DungeonMenuLayer.h"
#include "Classes/Dungeon/DungeonSpecialAreaCell.h"
#include "Classes/Dungeon/DungeonSpecialAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/RateStruct.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PackagedResources.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The distance between two neighbouring resting places, so rises written as fractions of it read
// as fractions of a row.
constexpr float kRow = DungeonSpecialAreaSelectLayer::kCellHeight;
// The sandbox's open event areas, in its order; a closed one and one without an end follow them
// in the answer and are not listed.
const std::vector<int> kOpenAreas = {900, 910, 920};

// The special-area carousel against the in-process sandbox, moved by real drags and taps on the
// manual clock.
class DungeonSpecialAreaSelectLayerTest : public UnitScreensFixture {
protected:
    // Signing in is all the set-up these tests share; each opens the screen itself, since some
    // change the sandbox's answer first.
    void SetUp() override { signInAsReturningPlayer(); }

    // Entered, answered and come to rest.
    DungeonSpecialAreaSelectLayer* openCarousel() {
        open(LayoutNames::DungeonSpecialAreaSelectLayer);
        auto* screen = shown<DungeonSpecialAreaSelectLayer>();
        if (screen == nullptr) return nullptr;
        // The activity indicator goes away once the answer is in. Until then the list of areas
        // cannot be relied on.
        if (!pumpFrames([&] { return screen->getActivityIndicator() == nullptr; })) return nullptr;
        // A second of frames lets the list finish settling on its first current row.
        testing::runFor(1);
        return screen;
    }

    static float offset(DungeonSpecialAreaSelectLayer* screen) { return screen->getTableView()->getContentOffset().y; }
    // The position in rows, which is a fraction while the list is between two of them: an offset
    // of minus one and a half row heights gives 1.5.
    static float rowAtRest(DungeonSpecialAreaSelectLayer* screen) { return -offset(screen) / kRow; }
    // Whether the table rests exactly on the current row.
    static bool restsOnCurrentRow(DungeonSpecialAreaSelectLayer* screen) {
        // The floats are compared exactly on purpose: the carousel has to end on the computed
        // multiple, and a list that stops a hair beside it counts as still moving. For index 0 the
        // product is negative zero, which compares equal to 0.
        return offset(screen) == -kRow * static_cast<float>(screen->getCurrentIndex());
    }

    // A point on the list clear of the panel and the buttons.
    static engine::Vec2 onList() { return engine::Vec2(200, 400); }
    // A drag that moves the list up by `rise` points (down when negative) in even steps, held
    // still before the finger lifts, so that the list does not glide on.
    // Gives the list's offset as the finger lifts.
    static float dragBy(DungeonSpecialAreaSelectLayer* screen, float rise, int steps) {
        // The finger makes a lead of 10 points, then the rise itself, then one move to the place
        // it already has. The lead does not move the list, so the offset changes by the rise
        // alone.
        const engine::Vec2 start = onList();
        testing::press(start);
        const float lead = rise > 0 ? 10.0f : -10.0f;
        testing::moveTo(start + engine::Vec2(0, lead));  // makes the touch a drag
        // With one step the whole rise is a single move; with ten, each move covers a tenth of it.
        for (int i = 1; i <= steps; ++i) testing::moveTo(start + engine::Vec2(0, lead + rise * static_cast<float>(i) / static_cast<float>(steps)));
        // Repeating the last position gives a frame without movement, which leaves the release no
        // speed to glide on.
        testing::moveTo(start + engine::Vec2(0, lead + rise));
        // Read before the release, because afterwards the carousel starts to pull the list to a
        // row.
        const float lifted = offset(screen);
        testing::release();
        return lifted;
    }

    // Taps a row near its top edge, clear of the bottom menu that covers the lowest rows.
    static void tapRow(engine::Node* cell) {
        // The point lies 25 below the cell's top edge, in the middle of its width, and is
        // converted from the cell's own coordinates to the screen's.
        testing::tap(cell->convertToWorldSpace(engine::Vec2(cell->getContentSize().width / 2, cell->getContentSize().height - 25)));
        testing::step();
    }
    static DungeonSpecialAreaCell* cellOf(DungeonSpecialAreaSelectLayer* screen, int listIndex) {
        // The table counts the blank rows in front of the first area, so an index into the areas
        // has to be shifted by them. The result is null where the table holds no cell or one of
        // another class.
        return dynamic_cast<DungeonSpecialAreaCell*>(
            screen->getTableView()->cellAtIndex(listIndex + DungeonCarousel::kBlankRowsBefore));
    }
    static std::string text(engine::Node* root, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
        // The two markers keep a missing label apart from a hidden one, and let the case tables
        // expect "<hidden>" like any other text.
        return label == nullptr ? "<none>" : (label->isVisible() ? label->getString() : "<hidden>");
    }
    static std::string imageOn(DungeonSpecialAreaSelectLayer* screen, int tag) {
        // The panel's images are its children told apart by tag. An empty path means that the tag
        // has no sprite or the sprite no texture.
        auto* sprite = dynamic_cast<engine::Sprite*>(testing::findByMember(screen, "areaImageBack")->getChildByTag(tag));
        return sprite == nullptr || sprite->getTexture() == nullptr ? "" : sprite->getTexture()->getPath();
    }
    static bool endsWith(const std::string& text, const std::string& end) {
        // The length check comes first because the subtraction is unsigned and would wrap round
        // for a text shorter than the ending.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
};

TEST_F(DungeonSpecialAreaSelectLayerTest, OnlyOpenAreasAreListedAndThePanelShowsTheCurrentAreasIconAndBadge) {
    DungeonSpecialAreaSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    std::vector<int> listed;
    for (const Dungeon::Area& area : screen->getAreas()) listed.push_back(area.id);
    EXPECT_EQ(listed, kOpenAreas);
    // Three areas plus five blank rows; the test without open areas finds the same five alone.
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->getTableView()), 2 + 3 + 3);
    // The first answer shows the top of the rows: the last area is current.
    EXPECT_EQ(screen->getCurrentIndex(), 2);
    EXPECT_TRUE(restsOnCurrentRow(screen));
    EXPECT_TRUE(testing::findByMember(screen, "arrows")->isVisible());

    struct Case {
        int index;
        const char* timeUnit;
        const char* rateName;
        const char* rateNumber;
        const char* badge;
    };
    // The order 2, 1, 0 starts at the area that is current on opening and makes each next area the
    // neighbour of the current one, close enough to be tapped.
    const std::vector<Case> cases = {
        {2, "分", "<hidden>", "<hidden>", ""},  // a rate of 1 is no bonus
        {1, "日", "EXP", "×3", "DungeonCCB/images/stage/stage_reward_increase_exp_2.png"},
        {0, "分", "ゴールド", "×1.5", "DungeonCCB/images/stage/stage_reward_increase_gold_1_5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The first case must not tap: a tap on the row that is already current opens its stage
        // list instead of scrolling.
        if (screen->getCurrentIndex() != c.index) {
            // A tap on the next row scrolls it into place.
            ASSERT_NE(cellOf(screen, c.index), nullptr);
            tapRow(cellOf(screen, c.index));
            testing::runFor(1);
        }
        ASSERT_EQ(screen->getCurrentIndex(), c.index);
        EXPECT_TRUE(restsOnCurrentRow(screen));
        EXPECT_EQ(shown<DungeonSpecialAreaSelectLayer>(), screen) << "another row only scrolls";
        DungeonSpecialAreaCell* cell = cellOf(screen, c.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(text(cell, "nameLabel"), screen->getAreas()[static_cast<std::size_t>(c.index)].name);
        EXPECT_TRUE(endsWith(text(cell, "timeLimitLabel"), c.timeUnit)) << text(cell, "timeLimitLabel");
        EXPECT_EQ(text(cell, "rateNameLabel"), c.rateName);
        EXPECT_EQ(text(cell, "rateNumberLabel"), c.rateNumber);
        // The icon is named after the area's id, not its index: index 1 is area 910 and expects
        // 910.png.
        const std::string icon = "worlds/special_area_icons/" + std::to_string(kOpenAreas[static_cast<std::size_t>(c.index)]) + ".png";
        EXPECT_TRUE(endsWith(imageOn(screen, DungeonSpecialAreaSelectLayer::kIconTag), "/" + icon)) << imageOn(screen, 1);
        const std::string badge = imageOn(screen, DungeonSpecialAreaSelectLayer::kBadgeTag);
        // A case without a badge demands that the panel holds no badge image at all, not merely a
        // different one.
        EXPECT_TRUE(*c.badge == 0 ? badge.empty() : endsWith(badge, std::string("/") + c.badge)) << badge;
        // At rest the current plate is drawn large and bright, its neighbours small and grey.
        engine::Node* plate = cell->getChildByTag(DungeonCarousel::kPlateTag);
        EXPECT_FLOAT_EQ(plate->getScale(), 1.2f);
        EXPECT_EQ(plate->getColor(), engine::Color3B(255, 255, 255));
        // Index 0 has only a blank row before it, so the comparison is made only where an area
        // cell is found.
        if (DungeonSpecialAreaCell* before = cellOf(screen, c.index - 1)) {
            EXPECT_FLOAT_EQ(before->getChildByTag(DungeonCarousel::kPlateTag)->getScale(), 1.0f);
            EXPECT_EQ(before->getChildByTag(DungeonCarousel::kPlateTag)->getColor(), engine::Color3B(128, 128, 128));
        }
    }
}

// Asks for the file name directly, without opening the screen. The table pins the rule: 1.5 gives
// the half-again badge, and 2, 2.5 and 3 all share the one ending in 2. A value of 1 and kind 5
// give none.
TEST_F(DungeonSpecialAreaSelectLayerTest, EveryBonusKindHasItsBadgeForHalfAgainAndForDoubleOrMore) {
    struct Case {
        int kind;
        float value;
        const char* badge;
    };
    const std::vector<Case> cases = {
        {1, 1.5f, "stage_reward_increase_exp_1_5"},       {1, 3, "stage_reward_increase_exp_2"},
        {2, 1.5f, "stage_reward_increase_drop_1_5"},      {2, 2, "stage_reward_increase_drop_2"},
        {3, 1.5f, "stage_reward_increase_gold_1_5"},      {4, 2.5f, "stage_reward_increase_materials_2"},
        {6, 1.5f, "stage_stamina_decrease_1_5"},          {6, 2, "stage_stamina_decrease_2"},
        {3, 1, ""},
        {5, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " x" + std::to_string(c.value));
        RateStruct rate;
        rate.label = "bonus";
        rate.kind = c.kind;
        rate.value = c.value;
        const std::string expected = *c.badge == 0 ? "" : std::string("DungeonCCB/images/stage/") + c.badge + ".png";
        EXPECT_EQ(DungeonSpecialAreaSelectLayer::badgeImageName(rate), expected);
        if (!expected.empty()) {
            // A correct name is no use without its image, so the file has to be among the packaged
            // resources too.
            EXPECT_TRUE(std::filesystem::exists(kivtest::packagedResourcesPath() / "ccb" / expected)) << expected;
        }
    }
    // A rate left at its defaults, as for an area without a bonus, has no badge either.
    EXPECT_EQ(DungeonSpecialAreaSelectLayer::badgeImageName(RateStruct{}), "");
}

// The cases run on from one another, each dragging from where the last one settled, so their order
// cannot be changed without new expected rows.
TEST_F(DungeonSpecialAreaSelectLayerTest, AListReleasedBetweenRowsSettlesOnTheNearerAndHalfWayOnTheLater) {
    DungeonSpecialAreaSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCurrentIndex(), 2);
    struct Case {
        const char* what;
        float rise;
        int steps;
        int settled;
    };
    // Starting at row 2, a third up leaves the list at row 1.67, which settles on 2. Two thirds up
    // gives 1.33 and settles on 1. From there half a row up gives exactly 0.5 and goes to the
    // later row, 1; three quarters down gives 1.75 and settles on 2. The half is dragged in one
    // step, since the rounding of ten could tip it off the exact middle.
    const std::vector<Case> cases = {
        {"a third of a row up from the last area", kRow / 3, 10, 2},
        {"two thirds of a row up", kRow * 2 / 3, 10, 1},
        {"half a row up: half-way between the first and the second area", kRow / 2, 1, 1},
        {"three quarters of a row down", -kRow * 0.75f, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float before = offset(screen);
        // The finger lifts where it stood: no glide, the carousel alone brings the list to rest.
        EXPECT_FLOAT_EQ(dragBy(screen, c.rise, c.steps), before + c.rise);
        // Resting alone would not do: the expected row is part of the condition, so that coming to
        // rest on a wrong one times out and reports where the list stood.
        ASSERT_TRUE(testing::runUntil([&] { return restsOnCurrentRow(screen) && screen->getCurrentIndex() == c.settled; }, 3))
            << "at row " << rowAtRest(screen) << ", current " << screen->getCurrentIndex();
        // A little more time shows that the list stays there and is not merely passing through.
        testing::runFor(0.2f);
        EXPECT_TRUE(restsOnCurrentRow(screen));
    }
}

TEST_F(DungeonSpecialAreaSelectLayerTest, AFlickFasterThanTheSnapGlidesOnBeforeTheListSettles) {
    DungeonSpecialAreaSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCurrentIndex(), 2);
    // Three moves of 10 points a frame (600 points a second), released while moving.
    const engine::Vec2 start = onList();
    testing::press(start);
    testing::moveTo(start + engine::Vec2(0, 10));
    for (int i = 1; i <= 3; ++i) testing::moveTo(start + engine::Vec2(0, 10 + 10.0f * static_cast<float>(i)));
    testing::release();
    const float released = offset(screen);
    // The glide is what this test is about, so the release must happen while row 2 is still the
    // nearer one. Otherwise the snap alone could explain the end on row 1.
    EXPECT_GT(rowAtRest(screen), 1.5f) << "left to itself here, the list would settle back on the last area";
    float previous = released;
    for (int frame = 0; frame < 10; ++frame) {
        testing::step();
        // Every one of the ten frames has to carry the list further; a snap that took over at once
        // would pull it back down.
        EXPECT_GT(offset(screen), previous) << "frame " << frame;
        previous = offset(screen);
    }
    ASSERT_TRUE(testing::runUntil([&] { return restsOnCurrentRow(screen); }, 5));
    testing::runFor(0.3f);
    EXPECT_TRUE(restsOnCurrentRow(screen));
    // The glide crosses the middle between rows 2 and 1 but does not run on to the first area.
    EXPECT_EQ(screen->getCurrentIndex(), 1);
}

TEST_F(DungeonSpecialAreaSelectLayerTest, DraggedPastEitherEndTheCurrentAreaStaysTheEndOneAndTheListComesBack) {
    DungeonSpecialAreaSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* what;
        float rise;
        int end;
    };
    // From the last area up past the start of the rows, then from the first down past their end.
    for (const Case& c : {Case{"past the first area", kRow * 3.5f, 0}, Case{"past the last area", -kRow * 3.5f, 2}}) {
        SCOPED_TRACE(c.what);
        // The downward drag starts higher up, to give the finger room for its three and a half
        // rows.
        const engine::Vec2 start = c.rise > 0 ? onList() : engine::Vec2(200, 900);
        testing::press(start);
        const float lead = c.rise > 0 ? 10.0f : -10.0f;
        testing::moveTo(start + engine::Vec2(0, lead));
        for (int i = 1; i <= 20; ++i) {
            // Written out instead of using dragBy, because the current index has to stay within 0
            // and 2 at each of the twenty moves. From row 2 the first drag aims at row -1.5, and
            // from row 0 the second aims at 3.5.
            testing::moveTo(start + engine::Vec2(0, lead + c.rise * static_cast<float>(i) / 20));
            EXPECT_GE(screen->getCurrentIndex(), 0);
            EXPECT_LE(screen->getCurrentIndex(), 2);
        }
        EXPECT_EQ(screen->getCurrentIndex(), c.end);
        testing::moveTo(start + engine::Vec2(0, lead + c.rise));
        testing::release();
        ASSERT_TRUE(testing::runUntil([&] { return restsOnCurrentRow(screen); }, 3)) << "at row " << rowAtRest(screen);
        EXPECT_EQ(screen->getCurrentIndex(), c.end);
    }
}

TEST_F(DungeonSpecialAreaSelectLayerTest, TheCurrentRowAndThePanelOpenTheAreasStageList) {
    for (const char* way : {"row", "panel"}) {
        SCOPED_TRACE(way);
        DungeonSpecialAreaSelectLayer* screen = openCarousel();
        ASSERT_NE(screen, nullptr);
        // Noted before the tap, since the screen is gone by the time the stage list is checked.
        const int current = screen->getCurrentIndex();
        ASSERT_GE(current, 0);
        const std::size_t yesBefore = kivtest::soundsPlayed("se/se_yes.mp3");
        if (std::string(way) == "row") {
            tapRow(cellOf(screen, current));
        } else {
            ASSERT_TRUE(press(screen, "areaImageBack"));
        }
        testing::step();
        // One frame after the tap the carousel must still be showing; waiting for the stage list
        // first would hide an outro that was skipped.
        EXPECT_EQ(shown<DungeonSpecialAreaSelectLayer>(), screen) << "the outro plays first";
        ASSERT_TRUE(waitFor<DungeonStageSelectLayer>()) << testing::dumpTree();
        EXPECT_EQ(shown<DungeonStageSelectLayer>()->getArea().id, kOpenAreas[static_cast<std::size_t>(current)]);
        EXPECT_TRUE(shown<DungeonStageSelectLayer>()->getArea().isSpecial);
        if (std::string(way) == "row") {
            EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yesBefore + 1);
        }
    }
}

TEST_F(DungeonSpecialAreaSelectLayerTest, WithNoOpenAreaTheRowsAreBlankAndNeitherTapsNorDragsLeadAnywhere) {
    // The answer arrives but carries no areas, which the screen treats as an empty list and not as
    // a failure.
    world.statusSwitch().set("/battle/dungeons/specials", StatusSwitch::statusBody(1));
    DungeonSpecialAreaSelectLayer* screen = openCarousel();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getAreas().empty());
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->getTableView()), 5);
    for (ssize_t row = 0; row < 5; ++row) {
        // The table may hold no cell for a row, which is fine; a cell that does exist has to be
        // invisible.
        if (engine::TableViewCell* cell = screen->getTableView()->cellAtIndex(row)) {
            EXPECT_FALSE(cell->isVisible());
        }
    }
    // -1 means that no area is current, so the panel has nothing to show and nothing to open.
    EXPECT_EQ(screen->getCurrentIndex(), -1);
    EXPECT_EQ(testing::findByMember(screen, "areaImageBack")->getChildrenCount(), 0u);
    for (float rise : {kRow * 2, -kRow * 2}) dragBy(screen, rise, 10);
    testing::tap(onList());
    ASSERT_TRUE(press(screen, "areaImageBack"));
    testing::runFor(1);
    EXPECT_EQ(shown<DungeonSpecialAreaSelectLayer>(), screen);
    EXPECT_EQ(screen->getCurrentIndex(), -1);
    // A tap that leads nowhere must not leave input locked, as it is during an outro.
    EXPECT_TRUE(inputEnabled());
}

TEST_F(DungeonSpecialAreaSelectLayerTest, BackAndThePlayModeButtonLeadToTheAreaListAndAFailureToTheMenu) {
    for (const char* way : {"back", "playModeButton"}) {
        SCOPED_TRACE(way);
        DungeonSpecialAreaSelectLayer* screen = openCarousel();
        ASSERT_NE(screen, nullptr);
        if (std::string(way) == "back") {
            // The back key and the button share one expectation: both lead to the area list, not
            // to the adventure menu.
            testing::back();
            testing::step();
        } else {
            ASSERT_TRUE(press(screen, way));
        }
        ASSERT_TRUE(waitFor<DungeonAreaSelectLayer>()) << testing::dumpTree();
    }
    // Unlike the status body of the empty list, an HTTP 500 is a connection error and brings up a
    // popup.
    world.statusSwitch().set("/battle/dungeons/specials", StatusSwitch::status(500));
    // Opened directly, because what is awaited here is the error popup and not a carousel at rest.
    open(LayoutNames::DungeonSpecialAreaSelectLayer);
    auto* screen = shown<DungeonSpecialAreaSelectLayer>();
    ASSERT_NE(screen, nullptr);
    PopupLayer* popup = nullptr;
    ASSERT_TRUE(pumpFrames([&] {
        // The assignment inside the condition keeps the popup of the last lookup, so the pointer
        // is set once the wait succeeds.
        return (popup = dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagConnectionError))) != nullptr;
    }));
    EXPECT_TRUE(inputEnabled());
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(popup, "button"));
    // Closing the error leads to the adventure menu, while the back key leads to the area list.
    ASSERT_TRUE(waitFor<DungeonMenuLayer>()) << testing::dumpTree();
}

}  // namespace
