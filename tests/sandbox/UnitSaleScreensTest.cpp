/*
 * Sells units through the client's sale screen against the in-process sandbox and checks the gold,
 * the box and the labels on both sides. Each test opens the screen, picks cells in the grid,
 * confirms, and waits for the popup that tells the outcome. Closing the popup after a sale or a
 * failure brings up a new screen of the same class, so the tests tell the two apart by pointer.
 * Failures are compared with a snapshot of what the world and the client held just before
 * confirming.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Classes/Kiv.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/UnitMenu/MonsterDisposalLayer.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The sale screen against the sandbox, as the returning player: 11 a Ripple and 12 an Umbra
// (rarity 2, 200 gold at level 1), 15 a change stone (rarity 3, 300 gold); deck 1 holds 0 to 4.
class UnitSaleScreensTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        kivtest::writeFile(harness.resourcePath(), "se/40_se_drop_coin.mp3", "sound");
        signInAsReturningPlayer();
    }

    // Null when another screen shows, so the tests assert on the result before picking.
    MonsterDisposalLayer* openSale() {
        open("MonsterCCB/MonsterDisposalLayer");
        return shown<MonsterDisposalLayer>();
    }
    // The units picked in the grid, its last rows at the bottom of the view.
    static void pick(MonsterDisposalLayer* screen, const std::vector<int>& boxIndexes) {
        MonsterSelectorScrollView* grid = screen->getScrollView();
        // The offset is the view's height less the content's, negative once the grid is taller
        // than its view. It has to be set before the taps, because centre() gives the cells'
        // places on screen as they stand at that moment.
        grid->setContentOffset(engine::Vec2(0, grid->getViewSize().height - grid->getContentSize().height));
        for (int index : boxIndexes) {
            testing::tap(centre(grid->cellAt(index)));
            // One frame for each tap, so that each pick is handled before the next begins.
            testing::step();
        }
    }
    // OK, then OK in each confirmation that shows.
    static bool confirm(MonsterDisposalLayer* screen) {
        if (!tapMember(screen, "okButton")) return false;
        // The order matters: the rare confirmation is looked for only after the first has been
        // answered. One that is absent or hidden is skipped, so the same helper serves plain and
        // rare sales; true therefore does not prove that a confirmation was shown.
        for (const char* member : {"confirmLayer", "rareConfirmLayer"}) {
            auto* confirmation = dynamic_cast<MonsterMaterialConfirmLayer*>(testing::findByMember(screen, member));
            if (confirmation == nullptr || !confirmation->isVisible()) continue;
            testing::runFor(0.3f);
            if (!tapMember(confirmation, "okButton")) return false;
        }
        return true;
    }
    // The popup's button once its intro has played; then a fresh sale screen.
    bool closeAndReload(PopupLayer* popup, MonsterDisposalLayer* old) {
        testing::runFor(0.3f);
        if (popup == nullptr || !tapMember(popup, "button")) return false;
        // The class alone would match the screen being left, so the new one must also be a
        // different object. The old pointer is only compared, never followed.
        return pumpFrames([&] { return shown<MonsterDisposalLayer>() != nullptr && shown<MonsterDisposalLayer>() != old; });
    }
};

TEST_F(UnitSaleScreensTest, TheHubsSaleEntryLeadsToASaleAnnouncedWithItsGoldAndAFreshScreen) {
    open("MonsterCCB/MonsterMenuLayer");
    ASSERT_TRUE(tapMember(shownScreen(), "disposalLabel"));
    ASSERT_TRUE(waitFor<MonsterDisposalLayer>());
    MonsterDisposalLayer* screen = shown<MonsterDisposalLayer>();
    EXPECT_FALSE(screen->getScrollView()->cellAt(0)->isEnabled());  // a deck member
    EXPECT_EQ(screen->getScrollView()->getCells().size(), 50u);      // 17 units and the free places
    pick(screen, {11, 12});
    // Two units of 200 gold each.
    EXPECT_EQ(testing::findByMember(screen, "priceLabel")->getTestText(), "400");
    const int coin = returning().coin;
    ASSERT_TRUE(confirm(screen));
    ASSERT_TRUE(pumpFrames([] { return popupTitled("売却しました。") != nullptr; }));
    EXPECT_NE(testing::findByText(popupTitled("売却しました。"), "400ゴールド獲得！"), nullptr);
    EXPECT_EQ(kivtest::soundsPlayed("se/40_se_drop_coin.mp3"), 1u);
    EXPECT_EQ(returning().coin, coin + 400);
    EXPECT_EQ(player()->getCoin(), coin + 400);
    EXPECT_EQ(returning().units.size(), 15u);
    // These labels are read while the popup is still up, so the old screen itself must have been
    // brought up to date: 17 less 2 units, no price and no picks.
    EXPECT_EQ(testing::findByMember(screen, "monsterNumLabel")->getTestText(), "15");
    EXPECT_EQ(testing::findByMember(screen, "boxCapacityLabel")->getTestText(), "/ 50");
    EXPECT_EQ(testing::findByMember(screen, "priceLabel")->getTestText(), "0");
    EXPECT_EQ(testing::findByMember(screen, "disposalNumberLabel")->getTestText(), " 0/10");
    EXPECT_TRUE(inputEnabled());
    ASSERT_TRUE(closeAndReload(popupTitled("売却しました。"), screen));
    screen = shown<MonsterDisposalLayer>();
    // With 11 and 12 gone, what stood at 13 is now at 11.
    EXPECT_EQ(screen->getScrollView()->cellAt(11)->getKiv()->getId(), 10);  // the Halo moved up
    EXPECT_TRUE(screen->getScrollView()->getSelectedKivIndexes().empty());
}

TEST_F(UnitSaleScreensTest, ARareUnitIsConfirmedTwiceBeforeItIsSold) {
    MonsterDisposalLayer* screen = openSale();
    ASSERT_NE(screen, nullptr);
    // One unit of rarity 2 and one of rarity 3: 200 and 300 make the 500 announced below.
    pick(screen, {11, 15});
    const int coin = returning().coin;
    ASSERT_TRUE(confirm(screen));
    ASSERT_TRUE(pumpFrames([] { return popupTitled("売却しました。") != nullptr; }));
    EXPECT_NE(testing::findByText(popupTitled("売却しました。"), "500ゴールド獲得！"), nullptr);
    EXPECT_EQ(returning().coin, coin + 500);
    // Two confirmations must still lead to a single request.
    ASSERT_EQ(requestsTo("/dispose").size(), 1u);
}

TEST_F(UnitSaleScreensTest, ARefusalOrAFailureShowsTheConnectionErrorAndReloadsTheScreenUnchanged) {
    struct Case {
        const char* what;
        // A function rather than a switch setting, because the first case edits the world's decks
        // while the others make the server's answer fail.
        std::function<void()> fail;
        std::string code;
    };
    const std::vector<Case> cases = {
        {"a pick moved into a deck in the world", [&] { returning().decks[2][0] = 12; }, "200--2"},
        {"an HTTP 500", [&] { world.statusSwitch().set("/dispose", sandbox::StatusSwitch::status(500)); }, "500-500"},
        {"a body that is no JSON", [&] { world.statusSwitch().set("/dispose", sandbox::StatusSwitch::brokenBody()); },
         "200-0"},
    };
    for (const Case& c : cases) {
        MonsterDisposalLayer* screen = openSale();
        ASSERT_NE(screen, nullptr) << c.what;
        pick(screen, {11, 12});
        // Runs after the picks, so that unit 12 could still be chosen, and before the snapshot, so
        // that the deck edit itself does not count as a change.
        c.fail();
        const Held before = held();
        ASSERT_TRUE(confirm(screen)) << c.what;
        ASSERT_TRUE(pumpFrames([] { return popupTitled("通信できませんでした") != nullptr; })) << c.what;
        EXPECT_NE(testing::findByText("インターネット接続を確認してください。\n\nコード：" + c.code), nullptr) << c.what;
        EXPECT_EQ(popupTitled("売却しました。"), nullptr) << c.what;
        // Holds over all the cases, since none of them completes a sale.
        EXPECT_EQ(kivtest::soundsPlayed("se/40_se_drop_coin.mp3"), 0u) << c.what;
        EXPECT_TRUE(held() == before) << c.what;
        ASSERT_TRUE(closeAndReload(popupTitled("通信できませんでした"), screen)) << c.what;
        world.statusSwitch().clearAll();
        // Undoes the first case's deck edit, which would otherwise leave unit 12 in a deck for the
        // cases after it.
        returning().decks[2].fill(-1);
    }
}

TEST_F(UnitSaleScreensTest, AStatusTheScreenBaseRoutesMovesOn) {
    MonsterDisposalLayer* screen = openSale();
    ASSERT_NE(screen, nullptr);
    pick(screen, {11});
    // Status 499 leads away to the update screen, so no popup is waited for or closed here.
    world.statusSwitch().set("/dispose", sandbox::StatusSwitch::status(499));
    ASSERT_TRUE(confirm(screen));
    EXPECT_TRUE(waitFor<UpdateRequiredLayer>());
}

}  // namespace
