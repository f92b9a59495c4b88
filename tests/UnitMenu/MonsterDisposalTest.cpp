/*
 * Takes the sale screen from picking units to its two confirmations and back, ending each path
 * before a sale is sent. The fixture brings its own masters, all with the same base price, so a
 * price can be worked out from the levels alone. Picks are held by the grid, while the count, the
 * price, the buttons and the confirmations are checked against them. The helpers tap a cell or a
 * named member and then step one frame, so the next expectation sees the result. Box, decks and
 * capacity are set before the screen is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/LevelCurve.h"
#include "Classes/MainStatusBar.h"
#include "Classes/UnitMenu/MonsterDisposalLayer.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"
#include "tests/support/MemberText.h"

namespace {

namespace testing = engine::testing;

// Unit kinds for sale, each at base price 100 and maximum level 30: 1 Pebble (rarity 1), 2 Twig
// (rarity 2), 3 Gem (rarity 3).
const char* const kSaleMasters = R"({
  "kivs": {
    "k1": {"id": 1, "name": "Pebble", "rarity": 1, "cost": 2, "base_price": 100, "max_lv": 30, "xp_type": 1000000},
    "k2": {"id": 2, "name": "Twig", "rarity": 2, "cost": 3, "base_price": 100, "max_lv": 30, "xp_type": 1000000},
    "k3": {"id": 3, "name": "Gem", "rarity": 3, "cost": 4, "base_price": 100, "max_lv": 30, "xp_type": 1000000}
  }
})";

// Records take xp, not a level, so a level is turned into xp by the curve the masters name in
// xp_type. The number here must match theirs, or the units would have other levels and the
// expected prices would be wrong.
int xpOfLevel(int level) { return kiv::LevelCurve::compute(1000000, level); }

class MonsterDisposalTest : public unittest::UnitMenuFixture {
protected:
    MonsterDisposalTest() : UnitMenuFixture(kSaleMasters) {
        kivtest::writeFile(harness.resourcePath(), "se/40_se_drop_coin.mp3", "sound");
        clearDecks();
        // The 50 here is what the capacity label and the padding of the grid are checked against;
        // a test that needs another size sets it again before opening the screen.
        player()->setBoxSize(50);
    }

    // Two frames run before the lookup. The result is null when another screen is shown.
    static MonsterDisposalLayer* openSale() {
        kiv::transitionTo("MonsterCCB/MonsterDisposalLayer");
        testing::step();
        testing::step();
        return dynamic_cast<MonsterDisposalLayer*>(shownScreen());
    }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    static engine::ControlButton* button(engine::Node* root, const std::string& member) {
        return dynamic_cast<engine::ControlButton*>(testing::findByMember(root, member));
    }
    // False means either that the member was not found or that the tap was not taken, so an
    // assertion around it stops the test before later lines read a screen that never reacted.
    static bool tapMember(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        if (node == nullptr || !testing::tap(node)) return false;
        testing::step();
        return true;
    }
    // Taps the units' cells in order, the grid scrolled to its top.
    static void pick(MonsterDisposalLayer* screen, const std::vector<int>& boxIndexes) {
        MonsterSelectorScrollView* grid = screen->getScrollView();
        // Offset 0 shows the bottom of the content. The view height less the content height shows
        // its top: a view of 600 over a content of 1000 gives -400.
        grid->setContentOffset(engine::Vec2(0, grid->getViewSize().height - grid->getContentSize().height));
        for (int index : boxIndexes) {
            // The result of the tap is not checked on purpose of no test: a disabled cell or a
            // pick over the limit simply leaves the selection as it was, and callers compare the
            // selection afterwards.
            testing::tap(grid->cellAt(index));
            testing::step();
        }
    }
    static MonsterMaterialConfirmLayer* confirmation(engine::Node* screen, const char* member) {
        return dynamic_cast<MonsterMaterialConfirmLayer*>(testing::findByMember(screen, member));
    }
    // Adds up the visible flags, each counting 0 or 1, over all kMaxFaces icons; an icon that
    // stays hidden adds nothing.
    static int facesShown(MonsterMaterialConfirmLayer* confirmation) {
        int shown = 0;
        for (int i = 0; i < MonsterMaterialConfirmLayer::kMaxFaces; ++i) shown += confirmation->getFaceIcon(i)->isVisible();
        return shown;
    }
    // Every control of the picking is on (or off).
    static void expectControls(MonsterDisposalLayer* screen, bool on, const char* when) {
        // Expecting these to be on makes sense only while at least one unit is picked, since OK
        // and clear are off for an empty selection whatever else is happening.
        for (const char* member : {"okButton", "clearButton", "sortButton"}) {
            EXPECT_EQ(button(screen, member)->isEnabled(), on) << when << " " << member;
        }
        // The back button belongs to the title header, so it is searched for from there.
        EXPECT_EQ(button(testing::findByMember(screen, "titleHeader"), "backButton")->isEnabled(), on) << when;
        EXPECT_EQ(dynamic_cast<MainStatusBar*>(testing::findByMember(screen, "mainStatusBar"))->isEnabled(), on) << when;
        EXPECT_EQ(screen->getScrollView()->isTouchEnabled(), on) << when;
    }
};

TEST_F(MonsterDisposalTest, PicksCountAndPriceTheirBasePriceTimesTheirLevel) {
    // The fourth unit is never picked, so a total over the whole box would show up. The Twig at
    // level 20 adds 2000 despite its higher rarity, so rarity has no part in the price.
    setBox({{1, xpOfLevel(5)}, {1, xpOfLevel(10)}, {2, xpOfLevel(20)}, {1}});
    MonsterDisposalLayer* screen = openSale();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    // The count is padded to two characters, hence the leading space here and none in "10/10".
    EXPECT_EQ(text(screen, "disposalNumberLabel"), " 0/10");
    EXPECT_EQ(text(screen, "priceLabel"), "0");
    EXPECT_FALSE(button(screen, "okButton")->isEnabled());
    EXPECT_FALSE(button(screen, "clearButton")->isEnabled());
    EXPECT_EQ(screen->getScrollView()->getMode(), MonsterSelectorScrollView::kMultiple);

    pick(screen, {0, 1, 2});
    EXPECT_EQ(screen->getScrollView()->getSelectedKivIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(text(screen, "disposalNumberLabel"), " 3/10");
    EXPECT_EQ(text(screen, "priceLabel"), "3500");  // 100 x (5 + 10 + 20)
    EXPECT_TRUE(button(screen, "okButton")->isEnabled());
    EXPECT_TRUE(button(screen, "clearButton")->isEnabled());

    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(tapMember(screen, "clearButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 1);
    EXPECT_TRUE(screen->getScrollView()->getSelectedKivIndexes().empty());
    EXPECT_EQ(text(screen, "disposalNumberLabel"), " 0/10");
    EXPECT_EQ(text(screen, "priceLabel"), "0");
    EXPECT_FALSE(button(screen, "okButton")->isEnabled());
}

TEST_F(MonsterDisposalTest, TheBoxIsPaddedToItsCapacityDeckMembersAreOffAndNoEleventhPickIsTaken) {
    // Thirty units in a box of 50 give 50 cells, the last 20 without a unit.
    setBox(std::vector<unittest::UnitRecord>(30, {1}));
    setDeck(2, {3, 4, -1, -1, -1, -1});
    MonsterDisposalLayer* screen = openSale();
    ASSERT_NE(screen, nullptr);
    MonsterSelectorScrollView* grid = screen->getScrollView();
    ASSERT_EQ(grid->getCells().size(), 50u);
    int empty = 0;
    for (const auto* cell : grid->getCells()) empty += cell->getKiv() == nullptr;
    EXPECT_EQ(empty, 20);
    EXPECT_TRUE(grid->cellAt(3)->isInDeck());
    EXPECT_FALSE(grid->cellAt(3)->isEnabled());
    EXPECT_TRUE(grid->cellAt(5)->isEnabled());
    EXPECT_EQ(text(screen, "monsterNumLabel"), "30");
    EXPECT_EQ(text(screen, "boxCapacityLabel"), "/50");

    // Thirteen taps, ten picks: position 3 is in a deck and is not taken, positions 0 to 2 and 5
    // to 11 fill the ten places, and the taps on 12 and 13 come too late and push nothing out.
    pick(screen, {3, 0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    EXPECT_EQ(grid->getSelectedKivIndexes(), (std::vector<int>{0, 1, 2, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(text(screen, "disposalNumberLabel"), "10/10");
}

TEST_F(MonsterDisposalTest, TheRareConfirmationListsOnlyTheRareUnitsAndEitherCancelKeepsThePicks) {
    // The rarities are 1, 2, 3, 1, 2. Only the Gem at position 2 counts as rare, so the second
    // confirmation shows one face where the first shows five.
    setBox({{1}, {2}, {3}, {1}, {2}});
    MonsterDisposalLayer* screen = openSale();
    ASSERT_NE(screen, nullptr);
    pick(screen, {0, 1, 2, 3, 4});
    // Both confirmations can be found before either is shown; from here on only their visibility
    // changes.
    MonsterMaterialConfirmLayer* first = confirmation(screen, "confirmLayer");
    MonsterMaterialConfirmLayer* rare = confirmation(screen, "rareConfirmLayer");
    ASSERT_TRUE(first != nullptr && rare != nullptr);
    EXPECT_EQ(first->getLocalZOrder(), MonsterDisposalLayer::kConfirmZOrder);

    // The first confirmation, cancelled: back to the picks with every control on.
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    ASSERT_TRUE(tapMember(screen, "okButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(facesShown(first), 5);
    EXPECT_EQ(text(first, "coinLabel"), "500");
    // Everything beneath the confirmation is off, so the picks being confirmed cannot change under
    // it.
    expectControls(screen, false, "while confirming");
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(first, "cancelButton"));
    EXPECT_FALSE(first->isVisible());
    expectControls(screen, true, "after the first cancel");
    EXPECT_EQ(screen->getScrollView()->getSelectedKivIndexes().size(), 5u);

    // Both confirmations, the second cancelled.
    ASSERT_TRUE(tapMember(screen, "okButton"));
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(first, "okButton"));
    EXPECT_FALSE(first->isVisible());
    ASSERT_TRUE(rare->isVisible());
    EXPECT_EQ(facesShown(rare), 1);
    EXPECT_EQ(text(rare, "titleLabel"), "レア以上のユニットが含まれています");
    EXPECT_EQ(text(rare, "bodyLabel"), "売却後、選択されたユニットはいなくなります。本当によろしいですか？");
    // No request is under way while the second question is still open; accepting the first one
    // alone sends nothing.
    EXPECT_EQ(testing::findByName("ActivityIndicator"), nullptr);
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(rare, "cancelButton"));
    EXPECT_FALSE(rare->isVisible());
    expectControls(screen, true, "after the second cancel");
    // The picks survive in their order, not just in number, after going through both
    // confirmations.
    EXPECT_EQ(screen->getScrollView()->getSelectedKivIndexes(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(text(screen, "disposalNumberLabel"), " 5/10");
}

TEST_F(MonsterDisposalTest, ABoxOverItsCapacityPulsesAndBackLeavesForTheUnitsMenu) {
    // Overrides the 50 of the fixture, so four units are one too many, and all four still get a
    // cell.
    player()->setBoxSize(3);
    setBox({{1}, {1}, {1}, {1}});
    MonsterDisposalLayer* screen = openSale();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScrollView()->getCells().size(), 4u);
    auto* count = testing::findByMember(screen, "monsterNumLabel");
    std::uint8_t darkest = 255;
    // These steps cover one whole pulse, so its reddest point is met, and green alone measures it
    // because red stays at full.
    for (int frame = 0; frame < 72; ++frame) {
        testing::step();
        darkest = std::min(darkest, count->getColor().g);
    }
    EXPECT_LT(darkest, 10);
    ASSERT_TRUE(tapMember(testing::findByMember(screen, "titleHeader"), "backButton"));
    testing::step();
    // Has to be read now, during the outro: after the next half second the units menu has taken
    // the place of this screen.
    EXPECT_LT(screen->getScrollView()->getOpacity(), 255);  // the grid fades with the outro
    testing::runFor(0.5f);
    EXPECT_NE(dynamic_cast<MonsterMenuLayer*>(shownScreen()), nullptr);
}

}  // namespace
