/*
 * Plays the deck screens by taps and the back key, from the unit hub through the deck, replace and
 * edit screens, and checks what gets saved. Three views of a deck are compared: the player's local
 * copy, the deck requests sent, and the slots the sandbox world holds. A replacement or a fixed
 * edit changes the local copy at once, while the request goes out when the player leaves the deck
 * screen with something changed. The helpers build on one another and report failure as null or
 * false, so a test asserts their result before it goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DeckLayerNode.h"
#include "Classes/FaqMenuLayer.h"
#include "Classes/Kiv.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "Classes/PagingLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/UnitMenu/MonsterDeckEditLayer.h"
#include "Classes/UnitMenu/MonsterDeckLayer.h"
#include "Classes/UnitMenu/MonsterDeckReplaceLayer.h"
#include "Classes/UnitMenu/MonsterEditDecisionPopupLayer.h"
#include "Classes/UnitMenu/MonsterEditErrorPopupLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/TouchableNames.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using Deck = Player::Deck;

// The returning player's box: 0 Sprout, 1 Ember, 2 Ripple, 3 Halo, 4 Umbra (cost 6 each), 5 and 6
// growth stones (cost 4), 7 Ember, 8 to 10 growth stones, 11 Ripple, 12 Umbra, 13 Halo, 14 Sprout,
// 15 and 16 change stones (cost 8); deck 1 is 0 to 4 and an empty slot, the deck capacity 45.
class UnitDeckScreensTest : public UnitScreensFixture {
protected:
    // The home screen is reduced to a layer named home, and tests know they have arrived by
    // finding that name.
    void SetUp() override {
        kivtest::writeFile(harness.resourcePath(), "ccb/HomeCCB/HomeLayer.layout",
                           R"({ "format": 1, "root": { "class": "Layer", "name": "home" } })");
        signInAsReturningPlayer();
    }

    // Opens the hub directly, whatever was shown before; null if another screen came up.
    MonsterMenuLayer* openHub() {
        open("MonsterCCB/MonsterMenuLayer");
        return shown<MonsterMenuLayer>();
    }
    // Through the hub's deck entry, as a player enters the deck area.
    MonsterDeckLayer* enterDeckArea() {
        // Waits for the deck screen after the tap, since the change takes frames. Each failure
        // gives null, so callers must check before using the screen.
        MonsterMenuLayer* hub = openHub();
        if (hub == nullptr || !tapMember(hub, "deckLabel")) return nullptr;
        return waitFor<MonsterDeckLayer>() ? shown<MonsterDeckLayer>() : nullptr;
    }
    // The button is looked up under the header rather than under the screen.
    static bool tapHeaderBack(engine::Node* screen) {
        engine::Node* header = testing::findByMember(screen, "titleHeader");
        return header != nullptr && tapMember(header, "backButton");
    }
    // The page index counts from 0 and is used directly as the position in the pager's layers. The
    // screen must not be null.
    static DeckLayerNode* shownPage(MonsterDeckLayer* screen) {
        PagingLayer* pager = screen->getPager();
        return dynamic_cast<DeckLayerNode*>(pager->getLayers()->at(static_cast<std::size_t>(pager->getPageIndex())));
    }
    // A tap on a slot of the shown deck, which leads to the replace screen.
    MonsterDeckReplaceLayer* replaceSlot(MonsterDeckLayer* screen, int slot) {
        // The leader has a name of its own and the others are numbered: slot 0 is leaderNode, slot
        // 3 is memberNode3. An empty slot can be tapped as well.
        const std::string member = slot == 0 ? "leaderNode" : "memberNode" + std::to_string(slot);
        if (!tapMember(shownPage(screen), member)) return nullptr;
        return waitFor<MonsterDeckReplaceLayer>() ? shown<MonsterDeckReplaceLayer>() : nullptr;
    }
    // In the replace screen: the unit's cell, then OK in its mini info.
    bool chooseInReplace(MonsterDeckReplaceLayer* screen, int boxIndex) {
        // The index is the unit's place in the box, not its slot in the deck.
        MonsterSelectorCell* cell = screen->getScrollView()->cellAt(boxIndex);
        if (cell == nullptr) return false;
        // Puts the grid at one known offset before the cell's centre is taken. Scrolling moves the
        // cells, so a point computed earlier would miss.
        screen->getScrollView()->setContentOffset(
            engine::Vec2(0, screen->getScrollView()->getViewSize().height - screen->getScrollView()->getContentSize().height));
        testing::tap(centre(cell));
        testing::step();
        // The popup has to be visible as well as present; finding the member alone does not show
        // that the tap opened it.
        auto* popup = dynamic_cast<MonsterMiniInfoLayer*>(testing::findByMember(screen, "miniInfoLayer"));
        if (popup == nullptr || !popup->isVisible()) return false;
        return tapMember(popup, "okButton");
    }
    // Looks for the title inside each popup, so the same words elsewhere on the screen do not
    // count.
    static bool popupShown(const std::string& title) {
        for (PopupLayer* popup : testing::findAll<PopupLayer>()) {
            if (testing::findByText(popup, title) != nullptr) return true;
        }
        return false;
    }
    // A missing key gives an empty deck, which fails a comparison with six slots instead of
    // crashing the test.
    static Deck sentDeck(engine::Dictionary* request, const char* key) {
        Deck deck;
        if (const engine::Array* entries = request->getArray(key)) {
            for (std::size_t i = 0; i < entries->count(); ++i) deck.push_back(entries->getNumber(i)->intValue());
        }
        return deck;
    }
    // Copies the world's slots into the player's deck type so that the two compare directly. The
    // index counts from 0, unlike current_deck in a request.
    Deck worldDeck(int deck) {
        const auto& slots = returning().decks[static_cast<std::size_t>(deck)];
        return Deck(slots.begin(), slots.end());
    }
};

// Turning pages changes the current deck but no slots, and that alone is enough to make leaving
// save.
TEST_F(UnitDeckScreensTest, TheHeadersBackAfterPagingSavesWithTheShownDeckAsCurrent) {
    MonsterDeckLayer* screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPager()->getPageIndex(), 0);
    EXPECT_EQ(kivtest::unnamedTouchables(screen), std::vector<std::string>{});  // a script taps them by name
    // On the first page only the right arrow shows.
    EXPECT_FALSE(testing::findByMember(screen, "arrowSpriteL")->isVisible());
    EXPECT_TRUE(testing::findByMember(screen, "arrowSpriteR")->isVisible());
    ASSERT_TRUE(tapMember(screen, "arrowButtonR"));
    // Lets the page finish sliding before the arrow is tapped again.
    testing::runFor(0.6f);
    ASSERT_TRUE(tapMember(screen, "arrowButtonR"));
    testing::runFor(0.6f);
    EXPECT_EQ(screen->getPager()->getPageIndex(), 2);
    EXPECT_TRUE(testing::findByMember(screen, "arrowSpriteL")->isVisible());
    EXPECT_TRUE(testing::findByMember(screen, "arrowSpriteR")->isVisible());

    ASSERT_TRUE(tapHeaderBack(screen));
    ASSERT_TRUE(waitFor<MonsterMenuLayer>());
    const std::vector<engine::Dictionary*> sent = requestsTo("/deck");
    // Two page turns make one request, because saving waits until the screen is left.
    ASSERT_EQ(sent.size(), 1u);
    // The request and the world count decks from 1, the pager and the player from 0: page index 2
    // is sent as 3.
    EXPECT_EQ(sent[0]->intValue("current_deck"), 3);
    EXPECT_EQ(returning().currentDeck, 3);
    EXPECT_EQ(player()->getCurrentDeckIndex(), 2);
}

TEST_F(UnitDeckScreensTest, OnTheSixthPageOnlyTheLeftArrowShowsAndTheArrowsPulse) {
    MonsterDeckLayer* screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    // Jumps straight to the last page, index 5, without five taps and their slides.
    screen->getPager()->jumpTo(5);
    engine::Node* left = testing::findByMember(screen, "arrowSpriteL");
    EXPECT_TRUE(left->isVisible());
    EXPECT_FALSE(testing::findByMember(screen, "arrowSpriteR")->isVisible());
    EXPECT_EQ(shownPage(screen)->getKivs().size(), 6u);
    // cos(t × 6.28) × 128 + 128, kept to its low eight bits: 256 reads as 0.
    auto* fresh = dynamic_cast<MonsterDeckLayer*>(kiv::createNodeFromCCB("MonsterCCB/MonsterDeckLayer"));
    // This second screen is never put into the scene, so its clock moves only by the update calls
    // below and the opacities can be worked out exactly.
    ASSERT_NE(fresh, nullptr);
    engine::Node* arrow = testing::findByMember(fresh, "arrowSpriteL");
    // The left arrow is hidden on the first page, so it is shown by hand.
    arrow->setVisible(true);
    fresh->update(0);
    EXPECT_EQ(arrow->getOpacity(), 0);
    fresh->update(0.5f);
    EXPECT_EQ(arrow->getOpacity(), 0);  // cos(3.14): 128 - 128
    // The times add up: 0.5 and 0.25 make 0.75, and cos(4.71) is just below zero, which gives
    // about 127.7. Hence the tolerance of 1.
    fresh->update(0.25f);
    EXPECT_NEAR(arrow->getOpacity(), 128, 1);
}

// Leaving by the bottom menu has to save just as the header's back does.
TEST_F(UnitDeckScreensTest, TheBottomMenuAfterAReplacementSavesBeforeItMoves) {
    MonsterDeckLayer* screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    MonsterDeckReplaceLayer* replace = replaceSlot(screen, 3);
    ASSERT_NE(replace, nullptr);
    ASSERT_TRUE(chooseInReplace(replace, 7));
    ASSERT_TRUE(waitFor<MonsterDeckLayer>());
    // Box unit 7 is from outside the deck, so it takes slot 3 and unit 3 drops out. The local deck
    // has the change while nothing has been sent yet.
    EXPECT_EQ(player()->getDeckAtIndex(0), (Deck{0, 1, 2, 7, 4, -1}));
    EXPECT_TRUE(requestsTo("/deck").empty());

    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(shownScreen(), "mainMenu"));
    ASSERT_NE(menu, nullptr);
    testing::tap(centre(menu->getMenuItem(MainMenuLayer::Home)));
    // Arrival at home comes after the save, so the request can be inspected from here on.
    ASSERT_TRUE(pumpFrames([] { return testing::findByName("home") != nullptr; }));
    const std::vector<engine::Dictionary*> sent = requestsTo("/deck");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sentDeck(sent[0], "deck"), (Deck{0, 1, 2, 7, 4, -1}));
    EXPECT_EQ(sent[0]->intValue("current_deck"), 1);
    EXPECT_EQ(worldDeck(0), (Deck{0, 1, 2, 7, 4, -1}));
}

// Covers two ways out with nothing to save: straight back to the hub, and by way of the edit
// screen.
TEST_F(UnitDeckScreensTest, LeavingWithoutAChangeSendsNothing) {
    // The hub in and out of the deck screen.
    MonsterDeckLayer* screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapHeaderBack(screen));
    ASSERT_TRUE(waitFor<MonsterMenuLayer>());

    // Into the edit screen and back unsaved.
    screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapMember(screen, "selectButton"));
    ASSERT_TRUE(waitFor<MonsterDeckEditLayer>());
    ASSERT_TRUE(tapHeaderBack(shownScreen()));
    auto error = testing::findAll<MonsterEditErrorPopupLayer>();
    ASSERT_EQ(error.size(), 1u);  // the current deck has an empty slot
    ASSERT_TRUE(tapMember(error[0], "backOKButton"));
    ASSERT_TRUE(waitFor<MonsterDeckLayer>());
    ASSERT_TRUE(tapHeaderBack(shownScreen()));
    ASSERT_TRUE(waitFor<MonsterMenuLayer>());
    // Checked once at the end, so it covers both trips.
    EXPECT_TRUE(requestsTo("/deck").empty());
    EXPECT_EQ(player()->getDeckAtIndex(0), (Deck{0, 1, 2, 3, 4, -1}));
}

// The refused deck must survive locally, so that the player can correct it or save it later.
TEST_F(UnitDeckScreensTest, ADeckOverTheCapacityIsRefusedAndKeptUntilItFits) {
    MonsterDeckLayer* screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    MonsterDeckReplaceLayer* replace = replaceSlot(screen, 5);  // the empty slot
    ASSERT_NE(replace, nullptr);
    ASSERT_TRUE(chooseInReplace(replace, 5));
    ASSERT_TRUE(waitFor<MonsterDeckLayer>());
    const Deck changed{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(player()->getDeckAtIndex(0), changed);

    // Lowered in the world after the sign-in, so the refusal comes with the answer to the save.
    // Five units at 6 and a stone at 4 make 34, over 30.
    returning().deckCapacity = 30;  // the six cost 34
    ASSERT_TRUE(tapHeaderBack(shownScreen()));
    ASSERT_TRUE(pumpFrames([] { return popupShown("コストオーバー"); }));
    PopupLayer* costOver = popupTitled("コストオーバー");
    EXPECT_EQ(costOver->getLocalZOrder(), 99900000);
    EXPECT_EQ(costOver->getTag(), 99900000);
    EXPECT_NE(testing::findByText(costOver, "コストが上限を超えています。再編成を行ってください。"), nullptr);
    EXPECT_NE(shown<MonsterDeckLayer>(), nullptr);  // the player stays
    // Input has to be back on after the refusal, or the popup could not be dismissed.
    EXPECT_TRUE(inputEnabled());
    // The world still has the old deck: a refused save changes nothing there.
    EXPECT_EQ(worldDeck(0), (Deck{0, 1, 2, 3, 4, -1}));

    // Kept to tell the screens apart: OK in the popup brings up a new deck screen of the same
    // class, so only the pointer shows the change.
    MonsterDeckLayer* refused = shown<MonsterDeckLayer>();
    testing::runFor(0.3f);  // the popup's intro
    ASSERT_TRUE(tapMember(costOver, "button"));
    ASSERT_TRUE(pumpFrames([&] { return shown<MonsterDeckLayer>() != nullptr && shown<MonsterDeckLayer>() != refused; }));
    EXPECT_EQ(player()->getDeckAtIndex(0), changed);

    // Once it fits, leaving saves it.
    returning().deckCapacity = 45;
    ASSERT_TRUE(tapHeaderBack(shownScreen()));
    ASSERT_TRUE(waitFor<MonsterMenuLayer>());
    EXPECT_EQ(worldDeck(0), changed);
    // One request was refused and one was saved.
    EXPECT_EQ(requestsTo("/deck").size(), 2u);
}

// Each failure has to end the same way: a popup with a code, the world's deck untouched, and the
// unsaved change still held locally.
TEST_F(UnitDeckScreensTest, OtherRefusalsAndFailuresShowTheConnectionErrorAndKeepTheDecks) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string code;
    };
    // The code joins two numbers with a dash, the HTTP status first. 200--1 is therefore 200 and
    // -1, an answer that arrived but carried a refusal.
    const std::vector<Case> cases = {
        {"a unit the world no longer holds", [&] { world.world().removeUnits(returning(), {13, 14, 15, 16}); },
         "200--1"},
        {"an HTTP 500", [&] { world.statusSwitch().set("/deck", sandbox::StatusSwitch::status(500)); }, "500-500"},
        {"a body that is no JSON", [&] { world.statusSwitch().set("/deck", sandbox::StatusSwitch::brokenBody()); },
         "200-0"},
    };
    for (const Case& c : cases) {
        // Drops the failure of the case before, which would otherwise still answer for the deck
        // path.
        world.statusSwitch().clearAll();
        player()->setDeckAtIndex({0, 1, 2, 3, 4, -1}, 0);
        // Takes the deck just set as the saved state. The next line then differs from it, and
        // without that difference leaving would send nothing. Unit 13 is used because the first
        // case removes it from the world.
        player()->cacheDecks();
        player()->setDeckAtIndex({13, 1, 2, 3, 4, -1}, 0);
        ASSERT_NE(open("MonsterCCB/MonsterDeckLayer"), nullptr) << c.what;
        // Set up only after the screen has opened, so that it is the save that fails.
        c.fail();
        // Read after the failure is set up, so whatever that did to the world itself is not blamed
        // on the save.
        const Deck before = worldDeck(0);
        ASSERT_TRUE(tapHeaderBack(shownScreen())) << c.what;
        ASSERT_TRUE(pumpFrames([] { return popupShown("通信できませんでした"); })) << c.what;
        EXPECT_NE(testing::findByText("インターネット接続を確認してください。\n\nコード：" + c.code), nullptr) << c.what;
        EXPECT_EQ(worldDeck(0), before) << c.what;
        MonsterDeckLayer* failed = shown<MonsterDeckLayer>();
        testing::runFor(0.3f);  // the popup's intro
        ASSERT_TRUE(tapMember(popupTitled("通信できませんでした"), "button")) << c.what;
        // As with the cost popup, a different pointer shows that the deck screen was opened anew.
        ASSERT_TRUE(pumpFrames([&] { return shown<MonsterDeckLayer>() != nullptr && shown<MonsterDeckLayer>() != failed; }))
            << c.what;
        EXPECT_EQ(player()->getDeckAtIndex(0), (Deck{13, 1, 2, 3, 4, -1})) << c.what;
    }
}

// A 499 does not end in the connection popup: it takes the player off the deck screen to the
// update screen.
TEST_F(UnitDeckScreensTest, AStatusTheScreenBaseRoutesMovesOn) {
    player()->cacheDecks();
    // The deck has to differ from the cached one, or no request would go out to receive the
    // status.
    player()->setDeckAtIndex({5, 1, 2, 3, 4, -1}, 0);
    ASSERT_NE(open("MonsterCCB/MonsterDeckLayer"), nullptr);
    world.statusSwitch().set("/deck", sandbox::StatusSwitch::status(499));
    ASSERT_TRUE(tapHeaderBack(shownScreen()));
    EXPECT_TRUE(waitFor<UpdateRequiredLayer>());
}

TEST_F(UnitDeckScreensTest, EditingWithFortyOfFortyFiveUsedLeavesOnlyTheCheapUnitsChoosable) {
    // The box holds 17 units at 0 to 16, so the three added ones land at 17 to 19.
    for (int i = 0; i < 3; ++i) world.world().addUnit(returning(), 2);  // Ember II, cost 10, at 17 to 19
    auto* login = make<HomeApi::Login>();
    // The units were added in the world only; signing in again brings them into the player's box.
    ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    player()->setDeckAtIndex({17, 18, 19, 0, 5, -1}, 0);  // 10 + 10 + 10 + 6 + 4 = 40
    // Cached after the change, so the edit starts from a deck that counts as saved.
    player()->cacheDecks();
    open("MonsterCCB/MonsterDeckEditLayer");
    auto* edit = shown<MonsterDeckEditLayer>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->getUsedCost(), 40);
    // 45 less the 40 in use leaves 5, the limit for the cells below.
    EXPECT_EQ(testing::findByMember(edit, "leftCostLabel")->getTestText(), "5");
    EXPECT_EQ(testing::findByMember(edit, "totalCostLabel")->getTestText(), "40/45");
    MonsterSelectorScrollView* grid = edit->getScrollView();
    // Units already in the deck stay enabled and are not marked over cost, though most of them
    // cost more than the 5 left.
    for (int i : {17, 18, 19, 0, 5}) {
        EXPECT_TRUE(grid->cellAt(i)->isEnabled()) << i;
        EXPECT_FALSE(grid->cellAt(i)->isCostOver()) << i;
    }
    // These cost 6, or 8 for the change stones at 15 and 16, and none fits into 5.
    for (int i : {1, 2, 3, 4, 7, 11, 12, 13, 14, 15, 16}) {
        EXPECT_FALSE(grid->cellAt(i)->isEnabled()) << i;
        EXPECT_TRUE(grid->cellAt(i)->isCostOver()) << i;
    }
    EXPECT_TRUE(grid->cellAt(6)->isEnabled());  // a growth stone fits
    // Five roles: the deck cannot be fixed yet; the menu and the shop button are off meanwhile.
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(testing::findByMember(edit, "okButton"))->isEnabled());
    EXPECT_TRUE(dynamic_cast<engine::ControlButton*>(testing::findByMember(edit, "clearButton"))->isEnabled());
    EXPECT_FALSE(dynamic_cast<MainStatusBar*>(testing::findByMember(edit, "statusBar"))->isEnabled());
}

// Clearing works on the edit screen's own choice of units; the player's deck is untouched until
// the choice is fixed.
TEST_F(UnitDeckScreensTest, ClearingAndGoingBackLeavesUnsavedAndTheBackKeyClosesTheOpenPopup) {
    MonsterDeckLayer* screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapMember(screen, "selectButton"));
    ASSERT_TRUE(waitFor<MonsterDeckEditLayer>());
    auto* edit = shown<MonsterDeckEditLayer>();
    ASSERT_TRUE(tapMember(edit, "clearButton"));
    EXPECT_EQ(edit->getScrollView()->getRoledKivNum(), 0);
    EXPECT_EQ(edit->getUsedCost(), 0);
    // With no roles left there is nothing to clear, so the button turns itself off.
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(testing::findByMember(edit, "clearButton"))->isEnabled());

    // The choice is incomplete, so the back key raises the error popup instead of leaving.
    testing::back();
    testing::step();
    EXPECT_EQ(testing::findAll<MonsterEditErrorPopupLayer>().size(), 1u);
    testing::back();  // closes the popup instead of opening another
    // Gives the popup time to close and leave the tree.
    testing::runFor(0.3f);
    EXPECT_TRUE(testing::findAll<MonsterEditErrorPopupLayer>().empty());

    // The header's back asks the same question as the key did, and this time the answer is to
    // leave.
    ASSERT_TRUE(tapHeaderBack(edit));
    auto popups = testing::findAll<MonsterEditErrorPopupLayer>();
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_TRUE(tapMember(popups[0], "backOKButton"));
    ASSERT_TRUE(waitFor<MonsterDeckLayer>());
    EXPECT_EQ(player()->getDeckAtIndex(0), (Deck{0, 1, 2, 3, 4, -1}));
    // The deck still equals the saved one, so leaving the deck screen later has nothing to send.
    EXPECT_FALSE(player()->decksHasChanged());
}

// The order of the taps decides the slots, so box units out of order show that the grid does not
// sort them.
TEST_F(UnitDeckScreensTest, SixRolesInTapOrderFixTheDeck) {
    MonsterDeckLayer* screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapMember(screen, "selectButton"));
    ASSERT_TRUE(waitFor<MonsterDeckEditLayer>());
    auto* edit = shown<MonsterDeckEditLayer>();
    ASSERT_TRUE(tapMember(edit, "clearButton"));
    MonsterSelectorScrollView* grid = edit->getScrollView();
    for (int i : {7, 2, 11, 5, 6, 8}) {
        // Set again before each tap, so that every centre is taken from the same grid position.
        grid->setContentOffset(engine::Vec2(0, grid->getViewSize().height - grid->getContentSize().height));
        testing::tap(centre(grid->cellAt(i)));
        testing::step();
    }
    EXPECT_EQ(grid->getRoledKivIndexes(), (Deck{7, 2, 11, 5, 6, 8}));
    // Units 7, 2 and 11 cost 6 each and the stones 5, 6 and 8 cost 4 each: 18 + 12 = 30.
    EXPECT_EQ(edit->getUsedCost(), 30);
    auto* ok = dynamic_cast<engine::ControlButton*>(testing::findByMember(edit, "okButton"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(grid->cellAt(0)->isEnabled());  // the seventh unit cannot take a role

    // The back key offers to fix; fixing goes back to the deck screen, which saves on leaving.
    testing::back();
    testing::step();
    // With six roles the back key raises the decision popup, where an incomplete choice raises the
    // error popup.
    auto decisions = testing::findAll<MonsterEditDecisionPopupLayer>();
    ASSERT_EQ(decisions.size(), 1u);
    ASSERT_TRUE(tapMember(decisions[0], "fixDeckButton"));
    ASSERT_TRUE(waitFor<MonsterDeckLayer>());
    // Fixing changes the local deck only. The world has it after the header's back has left the
    // deck screen.
    EXPECT_EQ(player()->getDeckAtIndex(0), (Deck{7, 2, 11, 5, 6, 8}));
    ASSERT_TRUE(tapHeaderBack(shownScreen()));
    ASSERT_TRUE(waitFor<MonsterMenuLayer>());
    EXPECT_EQ(worldDeck(0), (Deck{7, 2, 11, 5, 6, 8}));
}

TEST_F(UnitDeckScreensTest, ReplacingSwapsWithinTheDeckTakesAnOutsideUnitAndFillsAnEmptySlot) {
    struct Case {
        const char* what;
        int slot;
        int chosen;
        Deck expected;
    };
    // The leader case shows the swap: unit 3 is already in slot 3, so it moves to slot 0 and unit
    // 0 goes to slot 3. A unit never ends up in two slots.
    const std::vector<Case> cases = {
        {"the leader and slot 3 swap", 0, 3, {3, 1, 2, 0, 4, -1}},
        {"the same unit changes nothing", 0, 0, {0, 1, 2, 3, 4, -1}},
        {"a unit from outside takes the slot", 2, 12, {0, 1, 12, 3, 4, -1}},
        {"an empty slot is filled", 5, 6, {0, 1, 2, 3, 4, 6}},
    };
    for (const Case& c : cases) {
        // The replacement of the case before is still in the local deck, so each case starts by
        // putting the same deck back.
        player()->setDeckAtIndex({0, 1, 2, 3, 4, -1}, 0);
        MonsterDeckLayer* screen = enterDeckArea();
        ASSERT_NE(screen, nullptr) << c.what;
        MonsterDeckReplaceLayer* replace = replaceSlot(screen, c.slot);
        ASSERT_NE(replace, nullptr) << c.what;
        EXPECT_EQ(replace->getDeckIndex(), c.slot);
        // Slots 0 to 4 hold the box units of the same number, so the slot can index the box here.
        // Slot 5 has no unit to name.
        EXPECT_EQ(testing::findByMember(replace, "nameLabel")->getTestText(),
                  c.slot == 5 ? std::string() : std::string(player()->getKivs()[static_cast<std::size_t>(c.slot)]->getName())) << c.what;
        ASSERT_TRUE(chooseInReplace(replace, c.chosen)) << c.what;
        ASSERT_TRUE(waitFor<MonsterDeckLayer>()) << c.what;
        EXPECT_EQ(player()->getDeckAtIndex(0), c.expected) << c.what;
    }
}

// The unit being replaced does not count towards the cost, so the labels show what the new one may
// use.
TEST_F(UnitDeckScreensTest, TheReplaceScreenShowsTheOtherSlotsCostAndMarksTheDeck) {
    MonsterDeckLayer* screen = enterDeckArea();
    ASSERT_NE(screen, nullptr);
    MonsterDeckReplaceLayer* replace = replaceSlot(screen, 1);
    ASSERT_NE(replace, nullptr);
    // Five units at 6 make 30, less the 6 of slot 1 is 24, and 45 - 24 = 21 is left.
    EXPECT_EQ(testing::findByMember(replace, "totalCostLabel")->getTestText(), "24/45");
    EXPECT_EQ(testing::findByMember(replace, "leftCostLabel")->getTestText(), "21");
    // Counts the whole box, 0 to 16, and not just the units that could be chosen.
    EXPECT_EQ(testing::findByMember(replace, "monsterNumLabel")->getTestText(), "17");
    EXPECT_EQ(testing::findByMember(replace, "boxCapacityLabel")->getTestText(), "/50");
    MonsterSelectorScrollView* grid = replace->getScrollView();
    EXPECT_TRUE(grid->cellAt(3)->isInDeck());
    // Unit 7 is an Ember like unit 1 in the deck, yet it is not marked: the mark belongs to the
    // single unit, not to its kind.
    EXPECT_FALSE(grid->cellAt(7)->isInDeck());
    // Back changes nothing.
    ASSERT_TRUE(tapHeaderBack(replace));
    ASSERT_TRUE(waitFor<MonsterDeckLayer>());
    EXPECT_FALSE(player()->decksHasChanged());
}

TEST_F(UnitDeckScreensTest, TheHubsGuideOpensTheUnitHelpAndItsBackKeyGoesHome) {
    MonsterMenuLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(hub, "mainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSelectedMenu(), MainMenuLayer::Monster);
    // The hub is the menu's own Monster screen, so that entry is selected but cannot be tapped
    // again.
    EXPECT_FALSE(menu->isSelectedMenuEnabled());
    EXPECT_EQ(testing::findByMember(hub, "titleHeader")->getChildrenCount() > 0, true);

    engine::Node* guide = testing::findByName(testing::findByMember(hub, "titleHeader"), "guideButton");
    ASSERT_NE(guide, nullptr);
    testing::tap(centre(guide));
    ASSERT_TRUE(waitFor<FaqMenuLayer>());
    // The help opens already narrowed to the unit entries, which here is filter 2.
    EXPECT_EQ(shown<FaqMenuLayer>()->getFilter(), 2);
    ASSERT_TRUE(tapHeaderBack(shownScreen()));
    ASSERT_TRUE(waitFor<MonsterMenuLayer>());

    // The header's back in the help returned to the hub; from the hub the back key goes on to
    // home.
    testing::back();
    ASSERT_TRUE(pumpFrames([] { return testing::findByName("home") != nullptr; }));
}

}  // namespace
