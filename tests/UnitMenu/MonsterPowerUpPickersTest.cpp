/*
 * Drives the screens that choose the base and the materials of a power-up, from opening the layout
 * to the final tap, and reads the outcome from the shared controller. A test puts a base and slots
 * into the controller, opens a screen by its layout name, checks which units its grid leaves
 * enabled, taps, and compares the slots again. Units go by their position in the box that the
 * fixture fills, so the expected lists depend on that order. The controller outlives a screen, so
 * its state is reset before slots are chosen and when the fixture goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/PopupLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpBaseLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "Classes/UnitMenu/MonsterPowerUpLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpMaterialLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpMultiMaterialLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"
#include "tests/support/MemberText.h"

namespace {

namespace testing = engine::testing;
using unittest::UnitRecord;

// Builds a unit of the kind at the level and asks it for the experience of that level, so the
// maxed records follow the kind's own growth.
int xpAtLevel(int kind, int level) { return kiv::Kiv::createWithLv(kind, level, 1, 0, 0)->lvToExp(level); }

class MonsterPowerUpPickersTest : public unittest::UnitMenuFixture {
protected:
    // 0 Ember at its highest level, skill 2 of 5, action level 3 of 3; 1 Ember; 2 Spark (fire
    // skill-up); 3 Stone; 4 Ripple (nothing can grow); 5 Ember in deck 2; 6 Ember; 7 Ember with
    // everything at its maximum.
    MonsterPowerUpPickersTest() {
        const int maxed = xpAtLevel(1, 30);
        setBox({{1, maxed, 2, 300}, {1}, {8}, {6}, {3}, {1}, {1}, {1, maxed, 5, 300}});
        clearDecks();
        setDeck(1, {5, -1, -1, -1, -1, -1});
    }
    // The controller is shared, so a base or a slot left in it would carry over into the next
    // test.
    ~MonsterPowerUpPickersTest() override { controller()->reset(); }

    static MonsterPowerUpController* controller() { return MonsterPowerUpController::sharedController(); }
    // A material goes into the slot that the frame index names, so the frame moves before each
    // write. {6, 2, 1} puts 6 in slot 0, 2 in slot 1 and 1 in slot 2, and leaves the frame on 2.
    static void chooseSlots(int base, const std::vector<int>& materials) {
        controller()->reset();
        controller()->setBaseKivIndex(base);
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            controller()->setMaterialFrameIndex(static_cast<int>(slot));
            controller()->setMaterialKivIndex(materials[slot]);
        }
    }
    // Gives null when the screen shown after two frames is of another type, so a null here means
    // that the transition did not lead to the expected screen.
    template <class Screen>
    Screen* openScreen(const char* layout) {
        kiv::transitionTo(layout);
        testing::runFrames(2);
        return dynamic_cast<Screen*>(shownScreen());
    }
    static engine::Vec2 centre(engine::Node* node) {
        // The bounding box is in the parent's coordinates, so the parent and not the node converts
        // its middle to world space.
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    static void tapCell(MonsterSelectorScrollView* grid, MonsterSortableCell* cell) {
        // View height less content height is the offset that shows the top row. The cell's place
        // is read after this, since scrolling moves it.
        grid->setContentOffset(engine::Vec2(0, grid->getViewSize().height - grid->getContentSize().height));
        testing::tap(centre(cell));
        testing::step();
    }
    static std::vector<int> enabledUnits(MonsterSelectorScrollView* grid) {
        std::vector<int> enabled;
        // cellAt takes the unit's place in the list given to the grid, not its place on screen, so
        // the result is in box order whatever the sort order.
        for (int i = 0; i < static_cast<int>(box().size()); ++i) {
            if (grid->cellAt(i)->isEnabled()) enabled.push_back(i);
        }
        return enabled;
    }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    static std::size_t messages() { return testing::findAll<PopupLayer>().size(); }
};

TEST_F(MonsterPowerUpPickersTest, TheBasePickerDisablesWhatCannotGrowAndSaysWhatHasReachedItsMaximum) {
    auto* screen = openScreen<MonsterPowerUpBaseLayer>("MonsterCCB/MonsterPowerUpBaseLayer");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    EXPECT_EQ(screen->getPageTitle(), "ベースユニット選択");
    EXPECT_EQ(screen->getSortSaveType(), 4);
    MonsterSelectorScrollView* grid = screen->getScrollView();
    EXPECT_EQ(grid->getMode(), MonsterSelectorScrollView::kSingle);
    // Unit 0 stays enabled although its level is at the maximum, because its skill is 2 of 5; unit
    // 7 differs from it in the skill and is disabled.
    EXPECT_EQ(enabledUnits(grid), (std::vector<int>{0, 1, 2, 5, 6}));  // the Stone cannot grow either
    EXPECT_TRUE(grid->cellAt(5)->isInDeck());  // a deck member can be the base
    EXPECT_EQ(text(screen, "boxCapacityLabel"), "/100");
    EXPECT_EQ(text(screen, "monsterNumLabel"), "8");

    struct Case {
        int unit;
        std::string message;  // empty: none
    };
    const std::vector<Case> cases = {
        {0, "レベルとアクションレベルが最大です。\nスキルレベルのみ上昇します。"},
        {7, "レベルとスキルレベルとアクションレベルが最大です。\nこれ以上強化合成できません。"},
        {4, "レベルが最大です。\nこれ以上強化合成できません。"},
        {1, ""},
    };
    // The unit without a message comes last, because its mini info is left open for the OK step
    // after the loop.
    for (const Case& c : cases) {
        const std::size_t before = messages();
        tapCell(grid, grid->cellAt(c.unit));
        testing::runFor(0.3f);
        if (c.message.empty()) {
            EXPECT_EQ(messages(), before) << c.unit;
        } else {
            EXPECT_EQ(messages(), before + 1) << c.unit;
            EXPECT_NE(testing::findByText(screen, c.message), nullptr) << c.unit;
        }
        // The tap goes on to the mini info as usual.
        auto* miniInfo = dynamic_cast<MonsterMiniInfoLayer*>(testing::findByMember(screen, "monsterMiniInfoLayer"));
        EXPECT_TRUE(miniInfo->isVisible()) << c.unit;
        for (PopupLayer* popup : testing::findAll<PopupLayer>()) popup->removeFromParent();
        if (c.unit != 1) {
            ASSERT_TRUE(testing::tap(testing::findByMember(miniInfo, "backButton")));
        }
        testing::runFor(0.3f);
    }
    // OK in the mini info starts a power-up of that base.
    chooseSlots(3, {4});
    auto* miniInfo = testing::findByMember(screen, "monsterMiniInfoLayer");
    // Base 3 with material 4 went into the controller while this screen was open. OK has to
    // replace the base with 1 and empty the slots, so neither old choice may survive.
    ASSERT_TRUE(testing::tap(testing::findByMember(miniInfo, "okButton")));
    testing::runFor(0.4f);
    EXPECT_NE(dynamic_cast<MonsterPowerUpLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(controller()->getBaseKivIndex(), 1);
    EXPECT_EQ(controller()->getFilledMaterialKivIndexes(), std::vector<int>{});
}

TEST_F(MonsterPowerUpPickersTest, TheMaterialPickersDisableDeckMembersTheBaseAndForAMaxedBaseWhatGivesItNothing) {
    struct Case {
        int base;
        std::vector<int> slots;
        std::vector<int> single;  // enabled in the single-material picker
        std::vector<int> multiple;  // enabled in the five-at-once picker
    };
    // In the first case unit 1 sits in the framed slot, 5 is in a deck and 6 is the base, which
    // leaves 0, 2, 3, 4 and 7 for the single picker. The five-at-once picker adds 1, since a unit
    // already in a slot has to stay enabled there to be taken back.
    const std::vector<Case> cases = {
        {6, {1}, {0, 2, 3, 4, 7}, {0, 1, 2, 3, 4, 7}},
        // At its highest level: only a unit of its skill or a fire skill-up raises it.
        {0, {1}, {2, 6, 7}, {1, 2, 6, 7}},
    };
    // Both pickers open on the same controller state, so the two lists of a case differ just by
    // unit 1, the one already in a slot.
    for (const Case& c : cases) {
        chooseSlots(c.base, c.slots);
        controller()->setMaterialFrameIndex(0);
        auto* single = openScreen<MonsterPowerUpMaterialLayer>("MonsterCCB/MonsterPowerUpMaterialLayer");
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(assertionLines(), 0u);
        EXPECT_EQ(single->getPageTitle(), "素材ユニット選択");
        EXPECT_EQ(single->getSortSaveType(), 5);
        EXPECT_EQ(single->getScrollView()->getMode(), MonsterSelectorScrollView::kRemoveButton);
        EXPECT_EQ(enabledUnits(single->getScrollView()), c.single) << c.base;
        EXPECT_EQ(text(single, "boxCapacityLabel"), "8/100");

        auto* multiple = openScreen<MonsterPowerUpMultiMaterialLayer>("MonsterCCB/MonsterPowerUpMultiMaterialLayer");
        ASSERT_NE(multiple, nullptr);
        EXPECT_EQ(assertionLines(), 0u);
        EXPECT_EQ(multiple->getSortSaveType(), 6);
        EXPECT_EQ(enabledUnits(multiple->getScrollView()), c.multiple) << c.base;
    }
}

TEST_F(MonsterPowerUpPickersTest, TheFiveAtOncePickerShowsTheSlotsAsPicksAndOkWritesThePicksBack) {
    chooseSlots(0, {6, 2, 1});
    auto* screen = openScreen<MonsterPowerUpMultiMaterialLayer>("MonsterCCB/MonsterPowerUpMultiMaterialLayer");
    ASSERT_NE(screen, nullptr);
    MonsterSelectorScrollView* grid = screen->getScrollView();
    EXPECT_EQ(grid->getMode(), MonsterSelectorScrollView::kMultiple);
    EXPECT_EQ(grid->cellAt(6)->getSelectIndex(), 1);
    EXPECT_EQ(grid->cellAt(2)->getSelectIndex(), 2);
    EXPECT_EQ(grid->cellAt(1)->getSelectIndex(), 3);
    EXPECT_EQ(text(screen, "powerupNumberLabel"), "3/5");
    EXPECT_EQ(text(screen, "priceLabel"), "3250");  // level 30 at its maximum: 30 x 25 x 3 + 1000

    // A pick taken back and one added change the counter and the price.
    tapCell(grid, grid->cellAt(2));
    testing::runFor(0.3f);
    EXPECT_EQ(text(screen, "powerupNumberLabel"), "2/5");
    // Two picks cost 30 x 25 x 2 + 1000 = 2500; the 1000 does not grow with the number of picks.
    EXPECT_EQ(text(screen, "priceLabel"), "2500");
    tapCell(grid, grid->cellAt(2));
    testing::runFor(0.3f);
    // A unit picked again joins at the end: 2 was the second pick before it was taken back and is
    // now the third.
    EXPECT_EQ(grid->getSelectedKivIndexes(), (std::vector<int>{6, 1, 2}));

    ASSERT_TRUE(testing::tap(testing::findByMember(screen, "okButton")));
    testing::runFor(0.4f);
    EXPECT_NE(dynamic_cast<MonsterPowerUpLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(controller()->getMaterialKivIndexes(), (std::array<int, 5>{6, 1, 2, -1, -1}));
    // chooseSlots left the frame on 2, so the 4, the last slot, comes from the screen's OK.
    EXPECT_EQ(controller()->getMaterialFrameIndex(), 4);

    // Clear takes every pick back; back leaves the slots as they were.
    screen = openScreen<MonsterPowerUpMultiMaterialLayer>("MonsterCCB/MonsterPowerUpMultiMaterialLayer");
    ASSERT_TRUE(testing::tap(testing::findByText(screen, "クリア")));
    testing::step();
    // The picks stay in the grid until OK writes them, so an empty list here goes together with
    // the full slots read after leaving by back.
    EXPECT_TRUE(screen->getScrollView()->getSelectedKivIndexes().empty());
    screen->onBackPushed();
    testing::runFor(0.4f);
    EXPECT_NE(dynamic_cast<MonsterPowerUpLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(controller()->getMaterialKivIndexes(), (std::array<int, 5>{6, 1, 2, -1, -1}));
}

TEST_F(MonsterPowerUpPickersTest, TheRemoveCellEmptiesTheSlotAndThePlacesStayPacked) {
    chooseSlots(6, {1, 2, 3});
    controller()->setMaterialFrameIndex(1);
    auto* screen = openScreen<MonsterPowerUpMaterialLayer>("MonsterCCB/MonsterPowerUpMaterialLayer");
    ASSERT_NE(screen, nullptr);
    MonsterSelectorScrollView* grid = screen->getScrollView();
    ASSERT_FALSE(grid->getCells().empty());
    EXPECT_EQ(grid->getCells().front()->getTag(), 0);  // the remove cell
    // The frame is on slot 1, which holds unit 2. Emptying it moves unit 3 up from slot 2, so the
    // free slots, marked -1, are together at the end.
    tapCell(grid, grid->getCells().front());
    testing::runFor(0.4f);
    EXPECT_NE(dynamic_cast<MonsterPowerUpLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(controller()->getMaterialKivIndexes(), (std::array<int, 5>{1, 3, -1, -1, -1}));

    // A unit chosen through the mini info fills the framed slot.
    controller()->setMaterialFrameIndex(2);
    screen = openScreen<MonsterPowerUpMaterialLayer>("MonsterCCB/MonsterPowerUpMaterialLayer");
    grid = screen->getScrollView();
    // Slot 2 is the first free one now, so unit 7 lands behind 1 and 3. cellAt does not count the
    // remove cell, so 7 is still the box position.
    tapCell(grid, grid->cellAt(7));
    testing::runFor(0.3f);
    ASSERT_TRUE(testing::tap(testing::findByMember(testing::findByMember(screen, "monsterMiniInfoLayer"), "okButton")));
    testing::runFor(0.4f);
    EXPECT_EQ(controller()->getMaterialKivIndexes(), (std::array<int, 5>{1, 3, 7, -1, -1}));
}

}  // namespace
