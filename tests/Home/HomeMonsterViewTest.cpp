/*
 * Checks the view on Home that shows the deck's units one at a time and changes them by timer,
 * arrow or drag. The fixture fills the master table with six units, gives them to the player and
 * makes a deck of them current before showView() builds the view from its layout. Tests then run
 * frames for a set time and compare the shown deck slot, the cell's place and the status labels. A
 * swap takes about a quarter of a second, so most of them run 0.3 seconds before checking where
 * things came to rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Home/HomeMonsterView.h"
#include "Classes/Home/HomeMonsterViewCell.h"
#include "Classes/Kiv.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/Player.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;

constexpr float kWidth = 640;

class HomeMonsterViewTest : public kivtest::ScreenFixture {
protected:
    // Every stat is a multiple of the id, so a label tells which unit it belongs to: unit 1 has
    // 100, 10 and 1. Starting and highest values are equal, so the level doesn't affect them.
    HomeMonsterViewTest() {
        for (int id = 1; id <= 6; ++id) {
            kiv::KivMasterData master;
            master.id = id;
            master.name = "Unit " + std::to_string(id);
            master.rarity = 2;
            master.maxLv = 50;
            master.initHp = 100 * id;
            master.maxHp = 100 * id;
            master.initAtk = 10 * id;
            master.maxAtk = 10 * id;
            master.initInt = id;
            master.maxInt = id;
            master.element = kiv::Element::fire;
            // The master table is static and shared between tests, so the destructor empties it.
            kiv::KivMasterDataManager::masters.put(id, master);
        }
        std::vector<kiv::Kiv*> units;
        for (int id = 1; id <= 6; ++id) {
            kiv::Kiv* unit = kiv::Kiv::createWithLv(id, id, 1, 0, 0);
            unit->retain();
            units.push_back(unit);
        }
        player()->setKivs(units);
        player()->setBoxSize(10);
        // Deck entries are positions in the unit list, counted from 0, so entry 3 is "Unit 4". An
        // entry of -1 is an empty slot.
        setDeck({0, 1, 2, 3, 4, 5});
    }
    ~HomeMonsterViewTest() override { kiv::KivMasterDataManager::masters.clear(); }

    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
    // Uses deck 2 and not the first one, so the view has to follow the current deck index.
    static void setDeck(const Player::Deck& deck) {
        player()->setDeckAtIndex(deck, 2);
        player()->setCurrentDeckIndex(2);
    }
    // Returns null if the layout doesn't load as this type. The deck must be set beforehand, and
    // the one frame run here lets the view settle before the first check.
    HomeMonsterView* showView() {
        auto* view = dynamic_cast<HomeMonsterView*>(kiv::createNodeFromCCB("HomeCCB/HomeMonsterView"));
        if (view != nullptr) scene->addChild(view);
        testing::step();
        return view;
    }
    // The deck slot of the unit in the middle.
    static int shownSlot(HomeMonsterView* view) {
        // The current index counts cells, not deck slots; the two differ because of the cell order
        // and because empty slots have no cell.
        return view->getCellSlots()[static_cast<std::size_t>(view->getCurrentIndex())];
    }
    static std::string text(HomeMonsterView* view, const char* member) {
        return dynamic_cast<engine::Label*>(testing::findByMember(view, member))->getString();
    }
    static HomeMonsterViewCell* current(HomeMonsterView* view) {
        return view->getCells()[static_cast<std::size_t>(view->getCurrentIndex())];
    }
};

TEST_F(HomeMonsterViewTest, TheLeaderComesFirstAndTheOtherSlotsFollowFromTheLastDown) {
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    // With this order, one step back from cell 0 wraps to the last cell, slot 1, so stepping by -1
    // visits the slots in rising order.
    EXPECT_EQ(view->getCellSlots(), (std::vector<int>{0, 5, 4, 3, 2, 1}));
    ASSERT_EQ(view->getCells().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(view->getCells()[i]->isVisible(), i == 0) << i;
        // A negative order draws the cells behind the view's own content.
        EXPECT_EQ(view->getCells()[i]->getLocalZOrder(), -1) << i;
    }
    EXPECT_EQ(view->getCells()[0]->getPosition(), engine::Vec2(kWidth / 2, 0));
    EXPECT_EQ(text(view, "monsterNameLabel"), "Unit 1");
    EXPECT_EQ(text(view, "lvLabel"), "1");
    EXPECT_EQ(text(view, "hpLabel"), "100");
    EXPECT_EQ(text(view, "attackLabel"), "10");
    EXPECT_EQ(text(view, "intelligenceLabel"), "1");
    EXPECT_TRUE(testing::findByMember(view, "leaderIcon")->isVisible());
}

TEST_F(HomeMonsterViewTest, AfterFiveIdleSecondsTheNextSlotSlidesInAndEveryFiveSecondsAfterTheLastSwap) {
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    testing::runFor(4.9f);
    EXPECT_EQ(shownSlot(view), 0);
    testing::runFor(0.15f);  // the first check, at 5 s
    EXPECT_TRUE(view->isMoving());
    // The index changes when the swap starts, not when the slide ends.
    EXPECT_EQ(shownSlot(view), 1);
    testing::runFor(0.3f);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(current(view)->getPosition(), engine::Vec2(kWidth / 2, 0));
    EXPECT_EQ(text(view, "monsterNameLabel"), "Unit 2");
    EXPECT_FALSE(testing::findByMember(view, "leaderIcon")->isVisible());
    // Finished at 5.25 s: the check at 10 s is too early, the one at 10.5 s swaps.
    testing::runFor(4.65f);
    EXPECT_EQ(shownSlot(view), 1);
    // At 10 seconds only 4.75 have passed since the swap ended; at 10.5 it is 5.25, which is over
    // the five required.
    testing::runFor(0.5f);
    EXPECT_EQ(shownSlot(view), 2);
}

TEST_F(HomeMonsterViewTest, TheArrowsGoRoundTheCellsBothWaysAndAreIgnoredWhileMoving) {
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    std::vector<int> slots;
    for (int i = 0; i < 6; ++i) {
        view->onLPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        // If this second push counted, the slots would go up by two each round instead of one.
        view->onLPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);  // ignored: moving
        testing::runFor(0.3f);
        slots.push_back(shownSlot(view));
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    // The right arrow goes the other way, from slot 0 straight to slot 5.
    view->onRPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    testing::runFor(0.3f);
    EXPECT_EQ(shownSlot(view), 5);
    EXPECT_FALSE(testing::findByMember(view, "leaderIcon")->isVisible());
}

TEST_F(HomeMonsterViewTest, ASwapSlidesTheNewUnitInFromTheSideAndTheOldOneOut) {
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    HomeMonsterViewCell* leader = current(view);
    view->swapMonster(-1);
    HomeMonsterViewCell* next = current(view);
    // The new unit starts beyond the right edge at x 864, raised by 80 and slightly shrunk, while
    // the old one leaves to -224 on the left.
    EXPECT_EQ(next->getPosition(), engine::Vec2(1.35f * kWidth, 80));
    EXPECT_FLOAT_EQ(next->getScale(), 0.9f);
    EXPECT_TRUE(next->isVisible());
    testing::runFor(0.3f);
    EXPECT_EQ(next->getPosition(), engine::Vec2(kWidth / 2, 0));
    EXPECT_FLOAT_EQ(next->getScale(), 1);
    EXPECT_EQ(leader->getPosition(), engine::Vec2(-0.35f * kWidth, 80));
    EXPECT_FALSE(leader->isVisible());
    testing::runFor(0.3f);  // the status fades back in once the unit is in place
    EXPECT_EQ(testing::findByMember(view, "monsterNameLabel")->getOpacity(), 255);
}

// Each drag starts at 320. Over 0.1 seconds, 30 points are enough to swap and 10 are not. Over a
// full second the marks are 128 and 512, a fifth and four fifths of the width: ending at 100 or
// 540 passes one, ending at 200 lies between them.
TEST_F(HomeMonsterViewTest, AQuickFlickSwapsAtOnceAndASlowDragOnlyPastAFifthOfTheWidth) {
    struct Case {
        const char* name;
        float toX;
        float seconds;
        int slot;  // shown afterwards
    };
    const std::vector<Case> cases = {
        {"quick flick left", 290, 0.1f, 1},
        {"quick flick right", 350, 0.1f, 5},
        {"quick but short", 310, 0.1f, 0},
        {"slow drag left past a fifth", 100, 1.0f, 1},
        {"slow drag right past four fifths", 540, 1.0f, 5},
        {"slow drag, not far enough", 200, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's view so that each case starts on slot 0 and only one view
        // gets the touches.
        scene->removeAllChildren();
        HomeMonsterView* view = showView();
        ASSERT_NE(view, nullptr);
        testing::drag(engine::Vec2(320, 200), engine::Vec2(c.toX, 200), c.seconds, 6);
        testing::runFor(0.3f);
        EXPECT_EQ(shownSlot(view), c.slot);
        EXPECT_FALSE(view->isMoving());
        EXPECT_EQ(current(view)->getPosition(), engine::Vec2(kWidth / 2, 0));
        EXPECT_FLOAT_EQ(current(view)->getScale(), 1);
    }
}

TEST_F(HomeMonsterViewTest, DraggingTheUnitRaisesItTowardTheSideAndFadesItsStatus) {
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    testing::press(engine::Vec2(320, 200));
    // The left point is 0.85 widths, or 544, from the middle, so this moves the finger 136, a
    // quarter of the way.
    testing::moveTo(engine::Vec2(320 - 0.25f * 0.85f * kWidth, 200));  // a quarter of the way to the left point
    HomeMonsterViewCell* cell = current(view);
    EXPECT_EQ(shownSlot(view), 0);
    // Height and scale follow the square of the distance covered: 0.25 squared is 0.0625, giving a
    // height of 5 and a scale of 0.99375. The status fades in a straight line instead, and three
    // quarters of 255 is 191.
    EXPECT_FLOAT_EQ(cell->getPositionY(), 0.0625f * 80);
    EXPECT_FLOAT_EQ(cell->getScale(), 0.0625f * 0.9f + 0.9375f);
    EXPECT_EQ(testing::findByMember(view, "lvLabel")->getOpacity(), 191);
    testing::release();
}

TEST_F(HomeMonsterViewTest, TouchesOutsideTheColliderAreNotTaken) {
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    // Fast and long enough to count as a flick, so only its height on the screen keeps it from
    // swapping.
    testing::drag(engine::Vec2(20, 450), engine::Vec2(400, 450), 0.1f, 4);
    testing::runFor(0.3f);
    EXPECT_EQ(shownSlot(view), 0);
}

TEST_F(HomeMonsterViewTest, EmptySlotsGetNoCellAndTheLeaderMarkFollowsSlotZero) {
    // Slots 2 and 4 are empty, which leaves cells for 0, 5, 3 and 1. Four steps make a full round
    // back to the leader.
    setDeck({0, 1, -1, 2, -1, 4});
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getCellSlots(), (std::vector<int>{0, 5, 3, 1}));
    std::vector<int> slots;
    for (int i = 0; i < 4; ++i) {
        view->swapMonster(-1);
        testing::runFor(0.3f);
        slots.push_back(shownSlot(view));
        EXPECT_EQ(testing::findByMember(view, "leaderIcon")->isVisible(), shownSlot(view) == 0);
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 3, 5, 0}));
    EXPECT_EQ(text(view, "monsterNameLabel"), "Unit 1");
}

TEST_F(HomeMonsterViewTest, WithASingleUnitNothingSwapsAndADragSpringsBack) {
    setDeck({3, -1, -1, -1, -1, -1});
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getCells().size(), 1u);
    EXPECT_FALSE(view->swapMonster(-1));
    // Six seconds go past the five-second mark, so the timer had its chance to swap.
    testing::runFor(6);
    EXPECT_FALSE(view->isMoving());
    // Ends at 600, past the 512 mark, where a second unit would have made it swap.
    testing::drag(engine::Vec2(320, 200), engine::Vec2(600, 200), 1.0f, 10);
    testing::runFor(0.3f);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(current(view)->getPosition(), engine::Vec2(kWidth / 2, 0));
    EXPECT_EQ(text(view, "monsterNameLabel"), "Unit 4");
}

TEST_F(HomeMonsterViewTest, OnlyTheAuraFilesThatExistAreAdded) {
    // Only the file for the first of the three aura holders is written, so the other two must stay
    // empty.
    kivtest::writeFile(harness.resourcePath(), "particles/monster_aura/attribute_fire_home_n_a_p.plist",
                       R"(<?xml version="1.0"?><plist version="1.0"><dict><key>maxParticles</key><integer>40</integer></dict></plist>)");
    HomeMonsterView* view = showView();
    ASSERT_NE(view, nullptr);
    HomeMonsterViewCell* cell = current(view);
    EXPECT_EQ(cell->getAuraHolder('a')->getChildrenCount(), 1u);
    EXPECT_EQ(cell->getAuraHolder('b')->getChildrenCount(), 0u);
    EXPECT_EQ(cell->getAuraHolder('c')->getChildrenCount(), 0u);
    view->fadeParticle();
    // No frame runs in between, so the particles have to be gone as soon as the call returns.
    EXPECT_EQ(cell->getAuraHolder('a')->getChildrenCount(), 0u);
}

}  // namespace
