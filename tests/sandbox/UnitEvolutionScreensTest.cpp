/*
 * Plays evolving a unit through the client's real screens against the in-process sandbox, then
 * checks both the sandbox's record of the player and the client's own copy. The tests reach the
 * evolution screen either through the menus or by setting the shared controller's target and
 * opening it directly. The refusal tests edit the sandbox's record once the screen is open, so the
 * client sends a request it still believes valid. A snapshot taken after that edit and compared
 * after the answer shows that nothing moved on either side.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Kiv.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UnitMenu/MonsterDeckLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionAnimationLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionController.h"
#include "Classes/UnitMenu/MonsterEvolutionLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionPopupLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionSelectLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/ui/ControlButton.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The evolution screens against the sandbox, as the returning player: 14 is a Sprout at its
// highest level, 15 and 16 the change stones it evolves with, for 40000 of the player's 45000 gold.
class UnitEvolutionScreensTest : public UnitScreensFixture {
protected:
    // A place in the player's box, not a unit id: the unit there has id 7 before evolving and id 8
    // after. The same number indexes the world's units, the grid's cells and the request's
    // positions.
    static constexpr int kSprout = 14;

    void SetUp() override {
        // The fixture's constructor writes only the yes and no sounds, so the two this flow adds
        // are put beside them as placeholder files.
        for (const char* sound : {"se/se_shinka_light.mp3", "se/jingle_evolution.mp3"}) {
            kivtest::writeFile(harness.resourcePath(), sound, "sound");
        }
        signInAsReturningPlayer();
        // The controller is shared, so a return point set by an earlier test in the same process
        // could otherwise carry over into this one.
        MonsterEvolutionController::sharedController()->setReturnPoint("");
    }

    // The target has to be set before open(), which already lets the screen enter. The result is
    // null when some other screen shows, so callers assert on it first.
    MonsterEvolutionLayer* openEvolutionOf(int target) {
        MonsterEvolutionController::sharedController()->settargetKivIndex(target);
        open("MonsterCCB/MonsterEvolutionLayer");
        return shown<MonsterEvolutionLayer>();
    }
    static engine::ControlButton* evolveButton(engine::Node* screen) {
        return dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "evolveButton"));
    }
    // The evolve button tapped; frames until the answer has been handled.
    bool tapEvolve(MonsterEvolutionLayer* screen) {
        // requestsTo() counts from the start of the test, so the answer to this tap is told by
        // growth, not by a count of one. Both conditions are needed: input may still be on before
        // the request arrives, and the request arrives before its answer is handled.
        const std::size_t before = requestsTo("/evolve").size();
        if (!tapMember(screen, "evolveButton")) return false;
        return pumpFrames([&] { return requestsTo("/evolve").size() > before && inputEnabled(); });
    }
};

TEST_F(UnitEvolutionScreensTest, TheHubLeadsThroughTheSelectScreenToAnEvolutionPlayedAndBackToTheSelectScreen) {
    open("MonsterCCB/MonsterMenuLayer");
    ASSERT_NE(shown<MonsterMenuLayer>(), nullptr);
    ASSERT_TRUE(tapMember(shownScreen(), "evolutionLabel"));
    ASSERT_TRUE(waitFor<MonsterEvolutionSelectLayer>());
    auto* select = shown<MonsterEvolutionSelectLayer>();
    MonsterSelectorScrollView* grid = select->getScrollView();
    EXPECT_TRUE(grid->cellAt(kSprout)->isEnabled());
    EXPECT_FALSE(grid->cellAt(15)->isEnabled());  // a change stone does not evolve
    grid->setContentOffset(engine::Vec2(0, 0));    // the last row at the bottom of the view
    // The tap lands on the cell's centre in world coordinates, so the grid must be scrolled before
    // the centre is taken.
    testing::tap(centre(grid->cellAt(kSprout)));
    testing::step();
    auto* mini = dynamic_cast<MonsterMiniInfoLayer*>(testing::findByMember(select, "monsterMiniInfoLayer"));
    ASSERT_TRUE(mini != nullptr && mini->isVisible());
    ASSERT_TRUE(tapMember(mini, "okButton"));
    ASSERT_TRUE(waitFor<MonsterEvolutionLayer>());
    auto* screen = shown<MonsterEvolutionLayer>();
    // The base unit comes first, then its materials, all as box places.
    EXPECT_EQ(screen->requestPositions(), (std::vector<int>{kSprout, 15, 16}));
    EXPECT_EQ(testing::findByMember(screen, "requiredCoinLabel")->getTestText(), "40000");

    // Copied before the tap because returning() refers to the live record, which the evolution
    // changes: 45000 less 40000 leaves 5000.
    const int coin = returning().coin;
    ASSERT_TRUE(tapMember(screen, "evolveButton"));
    ASSERT_TRUE(waitFor<MonsterEvolutionAnimationLayer>());
    EXPECT_EQ(returning().units[kSprout].id, 8);
    EXPECT_EQ(returning().coin, coin - 40000);
    EXPECT_EQ(player()->getCoin(), coin - 40000);
    // Of the 17 units the two stones are used up, leaving 15. They stood behind the evolved unit,
    // so it keeps its place 14.
    EXPECT_EQ(player()->getKivs().size(), 15u);
    MonsterEvolutionController* controller = MonsterEvolutionController::sharedController();
    EXPECT_EQ(controller->getEvolvedMonsterIndex(), kSprout);
    EXPECT_EQ(controller->getBaseKivId(), 7);
    // SetUp() emptied this, so the value was set on the way here through the select screen.
    EXPECT_EQ(controller->getReturnPoint(), "MonsterCCB/MonsterEvolutionSelectLayer");
    EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isKnownKivId(8));

    testing::tap(engine::Vec2(320, 568));  // the opening skipped
    testing::runFor(1.6f);
    testing::tap(engine::Vec2(320, 568));
    ASSERT_TRUE(waitFor<MonsterEvolutionSelectLayer>());
    // The select screen shown after the animation must draw the evolved unit, not the one it
    // listed before.
    EXPECT_EQ(shown<MonsterEvolutionSelectLayer>()->getScrollView()->cellAt(kSprout)->getKiv()->getId(), 8);
}

TEST_F(UnitEvolutionScreensTest, AMaterialMovedIntoADeckInTheWorldAfterLoadingIsRefusedWithThePopupToTheDecks) {
    MonsterEvolutionLayer* screen = openEvolutionOf(kSprout);
    ASSERT_NE(screen, nullptr);
    // Changed only in the world and only after the screen opened, so the client still offers stone
    // 16 as free and the server has to refuse it.
    returning().decks[1][0] = 16;
    // Taken after the edit above; a snapshot from before it would differ by that deck place and
    // fail the comparison.
    const Held before = held();
    ASSERT_TRUE(tapEvolve(screen));
    auto* popup = dynamic_cast<MonsterEvolutionPopupLayer*>(screen->getChildByTag(MonsterEvolutionLayer::kPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(testing::findByText(popup, "合成できません"), nullptr);
    EXPECT_TRUE(held() == before);
    // Touch as a whole is back on, as tapEvolve() waited for that, yet this button stays off after
    // the refusal.
    EXPECT_FALSE(evolveButton(screen)->isEnabled());
    EXPECT_EQ(testing::findByName("ActivityIndicator"), nullptr);
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(popup, "editButton"));
    EXPECT_TRUE(waitFor<MonsterDeckLayer>());
}

TEST_F(UnitEvolutionScreensTest, AnotherRefusalShowsNothingAndLeavesTheButtonOff) {
    MonsterEvolutionLayer* screen = openEvolutionOf(kSprout);
    ASSERT_NE(screen, nullptr);
    returning().units[kSprout].xp = 0;  // no longer at its highest level in the world
    const Held before = held();
    ASSERT_TRUE(tapEvolve(screen));
    // Half a second more, so that a popup arriving late would still be caught by the checks below.
    testing::runFor(0.5f);
    EXPECT_EQ(shown<MonsterEvolutionLayer>(), screen);
    EXPECT_TRUE(testing::findAll<PopupLayer>().empty());
    EXPECT_FALSE(evolveButton(screen)->isEnabled());
    EXPECT_TRUE(held() == before);
}

TEST_F(UnitEvolutionScreensTest, FailuresShowTheConnectionErrorAndRoutedStatusesMoveOn) {
    struct Case {
        const char* what;
        sandbox::StatusSwitch::Failure failure;
        std::string code;
    };
    // The expected code joins the HTTP status and a second number with a dash. A 500 gives 500
    // twice; under a 200 the second number is 0 for an unreadable body and 1 for the body made
    // with status 1.
    const std::vector<Case> cases = {
        {"an HTTP 500", sandbox::StatusSwitch::status(500), "500-500"},
        {"a body that is no JSON", sandbox::StatusSwitch::brokenBody(), "200-0"},
        {"a success without the box", sandbox::StatusSwitch::statusBody(1), "200-1"},
    };
    for (const Case& c : cases) {
        world.statusSwitch().set("/evolve", c.failure);
        MonsterEvolutionLayer* screen = openEvolutionOf(kSprout);
        ASSERT_NE(screen, nullptr) << c.what;
        const Held before = held();
        ASSERT_TRUE(tapEvolve(screen)) << c.what;
        ASSERT_TRUE(pumpFrames([] { return popupTitled("通信できませんでした") != nullptr; })) << c.what;
        EXPECT_NE(testing::findByText("インターネット接続を確認してください。\n\nコード：" + c.code), nullptr) << c.what;
        EXPECT_TRUE(held() == before) << c.what;
        testing::runFor(0.3f);
        ASSERT_TRUE(tapMember(popupTitled("通信できませんでした"), "button")) << c.what;
        testing::runFor(0.3f);
        EXPECT_EQ(shown<MonsterEvolutionLayer>(), screen) << c.what;  // no delegate: the screen stays
        // Clears the switch so that the next case meets only its own failure.
        world.statusSwitch().clearAll();
    }

    // Status 499 leads to the update screen instead of a popup. The test waits for that screen
    // itself, since tapEvolve() waits for input to return on a screen that is being left.
    world.statusSwitch().set("/evolve", sandbox::StatusSwitch::status(499));
    MonsterEvolutionLayer* screen = openEvolutionOf(kSprout);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapMember(screen, "evolveButton"));
    EXPECT_TRUE(waitFor<UpdateRequiredLayer>());
}

}  // namespace
