/*
 * Takes the stage entry screen through its ways out: a new battle, a battle under way, a party
 * room, the stamina prompt with its refill or shop, and the way back. The fixture describes the
 * sandbox's stage 1 by hand and takes its cost from the sandbox's map, so the tests can set
 * stamina exactly at the cost or one below it. Most tests press a button, wait for the screen or
 * popup that follows, and then compare the request bodies the sandbox recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/API/BattleEntry.h"
#include "Classes/API/Dungeons.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/DungeonDeckPagingLayer.h"
#include "Classes/DungeonWorld.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/Shop/ShopMenuLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Clock.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Sprite.h"
#include "sandbox/AdventureMap.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The stage entry of the sandbox's stage 1, as the returning player, against the in-process
// sandbox over HTTPS, on the manual clock and with real taps.
class DungeonEntryLayerTest : public UnitScreensFixture {
protected:
    static constexpr int kStageId = 1;

    // The cost must be above 0, as several tests set the stamina to one below it. The assertions
    // stop the set-up before a null stage is read or a free stage makes those tests pointless.
    void SetUp() override {
        signInAsReturningPlayer();
        const sandbox::AdventureMap::Stage* known = world.world().map().findStage(kStageId);
        ASSERT_NE(known, nullptr);
        cost = known->stamina;
        ASSERT_GT(cost, 0);
        stage.id = kStageId;
        stage.name = known->name;
        stage.areaName = "The first area";
        stage.stamina = cost;
        stage.areaId = 1;
    }


    // Puts the screen in place by a transition and runs two frames, so that it can be tapped on
    // return. A screen that could not be created comes back as null.
    DungeonEntryLayer* show(const Dungeon::Stage& shownStage) {
        DungeonEntryLayer* screen = DungeonEntryLayer::createEntryLayer(shownStage);
        if (screen == nullptr) return nullptr;
        kiv::transitionTo(screen);
        testing::step();
        testing::step();
        return screen;
    }
    // Uses the fixture's stage as it is at the time of the call, so a test can change the stage
    // first, for instance to an unknown area.
    DungeonEntryLayer* show() { return show(stage); }

    // Null means that no prompt is open below the given screen, which the tests use both to prove
    // it has opened and to prove it has closed.
    static DungeonStaminaInfoLayer* prompt(engine::Node* screen) {
        return testing::findAll<DungeonStaminaInfoLayer>(screen).empty()
                   ? nullptr
                   : testing::findAll<DungeonStaminaInfoLayer>(screen).front();
    }
    // The battle screen follows an outro and an answered request, so frames are pumped until it is
    // there. Null means that it never came.
    static BattleLayer* battleShown() { return pumpFrames([] { return shown<BattleLayer>() != nullptr; }) ? shown<BattleLayer>() : nullptr; }

    int cost = 0;
    Dungeon::Stage stage;
};

TEST_F(DungeonEntryLayerTest, TheStageShowsItsAreasBackgroundAndTheFirstBattleGuidePointsAtTheEntry) {
    // The area of the stage as the map knows it once an area list has been read.
    Dungeon::World::update(engine::json::parseDictionary(
        R"({"normal": [{"id": 1, "name": "Green Hollow", "description": "", "areas": [{"id": 1, "name": "Green Hollow 1",
             "background": "forest", "stages": [{"id": 1, "name": "Stage 1", "stamina": 3}]}]}]})"));
    ASSERT_NE(Dungeon::WorldCollection::getInstance()->findArea(1), nullptr);
    // The file name has to match the area's "background" value in the map above, or the screen has
    // no picture to load for it.
    kivtest::writeFile(harness.resourcePath(), "worlds/area_background/forest.png", kivtest::pngHeader(640, 960));
    struct Case {
        const char* what;
        bool cleared;
    };
    for (const Case& c : {Case{"stage 1 cleared", true}, Case{"stage 1 never cleared", false}}) {
        SCOPED_TRACE(c.what);
        // The guide depends on whether stage 1 is among the cleared stages: with the id in the
        // list the arrow is hidden, and with an empty list it is shown.
        player()->clearedStageIds = c.cleared ? std::vector<int>{kStageId} : std::vector<int>{};
        DungeonEntryLayer* screen = show();
        ASSERT_NE(screen, nullptr);
        // The area's picture replaces the layout's own background, which is hidden. The new sprite
        // has no member name, so the test knows it by its z order of -1.
        EXPECT_FALSE(testing::findByMember(screen, "background")->isVisible());
        engine::Sprite* backdrop = nullptr;
        for (engine::Node* child : screen->getChildren()) {
            if (child->getLocalZOrder() == -1) backdrop = dynamic_cast<engine::Sprite*>(child);
        }
        ASSERT_NE(backdrop, nullptr);
        EXPECT_FLOAT_EQ(backdrop->getPositionX(), screen->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(backdrop->getPositionY(), screen->getContentSize().height / 2);
        const bool guided = screen->getGuideArrow() != nullptr && screen->getGuideArrow()->isVisible();
        EXPECT_EQ(guided, !c.cleared);
    }
    // A stage of an area the map does not know keeps the layout's own background.
    stage.areaId = 999;
    // Area 999 is not in the map, so there is no picture to choose and the layout's background has
    // to stay visible.
    DungeonEntryLayer* screen = show();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(testing::findByMember(screen, "background")->isVisible());
    Dungeon::World::update(nullptr);
}

TEST_F(DungeonEntryLayerTest, StaminaAtTheCostEntersAfterTheOutroAndOneBelowOpensThePromptAtOnce) {
    struct Case {
        const char* what;
        int stamina;
        bool enters;
    };
    // With a cost of 3 the cases would be 3, which enters, and 2, which does not: having exactly
    // the cost is enough.
    for (const Case& c : {Case{"at the cost", cost, true}, Case{"one below", cost - 1, false}}) {
        SCOPED_TRACE(c.what);
        setStamina(c.stamina);
        DungeonEntryLayer* screen = show();
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
        // Requests and sounds add up over both cases, so each one compares with the count taken
        // before its own press.
        const std::size_t sent = requestsTo("/battle/entry").size();
        ASSERT_TRUE(press(screen, "entryButton"));
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
        if (!c.enters) {
            DungeonStaminaInfoLayer* shownPrompt = prompt(screen);
            ASSERT_NE(shownPrompt, nullptr);
            // The tag tells the screen what was being entered when the stamina ran short, a single
            // battle here and a party room in the next test.
            EXPECT_EQ(shownPrompt->getTag(), DungeonEntryLayer::SingleEntry);
            EXPECT_EQ(shownPrompt->getLocalZOrder(), DungeonEntryLayer::kStaminaPromptZOrder);
            EXPECT_TRUE(inputEnabled()) << "no outro before the prompt";
            // Half a second is given so that a request sent late would still be noticed.
            testing::runFor(0.5f);
            EXPECT_EQ(requestsTo("/battle/entry").size(), sent);
            continue;
        }
        EXPECT_FALSE(inputEnabled()) << "the outro plays first";
        EXPECT_EQ(requestsTo("/battle/entry").size(), sent);
        BattleLayer* battle = battleShown();
        ASSERT_NE(battle, nullptr) << testing::dumpTree();
        const auto bodies = requestsTo("/battle/entry");
        ASSERT_EQ(bodies.size(), sent + 1);
        EXPECT_EQ(bodies.back()->intValue("stage_id"), kStageId);
        EXPECT_EQ(bodies.back()->intValue("selected_deck"), player()->getCurrentDeckIndex() + 1);
        // An empty battle id and no join_user_id ask for a new battle; joining one sends its id.
        EXPECT_EQ(bodies.back()->stringValue("battle_id"), "");
        EXPECT_FALSE(bodies.back()->has("join_user_id"));
        EXPECT_EQ(battle->getInitializeType(), BattleLayer::NewEntry);
        EXPECT_EQ(battle->getController()->getStage().id, kStageId);
        EXPECT_EQ(battle->getController()->getStage().areaName, stage.areaName);
        // The stage shown here names no server, so the battle goes to the host given by the
        // directory.
        EXPECT_EQ(battle->getController()->getStage().battleServer, world.directory().battleHost);
    }
}

TEST_F(DungeonEntryLayerTest, APartyShortOfStaminaSeesTheOutroBeforeThePromptAndACancelBringsTheScreenBack) {
    setStamina(cost - 1);
    DungeonEntryLayer* screen = show();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "makePartyButton"));
    // Unlike the single entry, which opens its prompt at once, the party button plays the outro
    // first. A cancel therefore also has to bring the screen back into view.
    EXPECT_EQ(prompt(screen), nullptr) << "after the outro";
    testing::runFor(0.25f);
    DungeonStaminaInfoLayer* shownPrompt = prompt(screen);
    ASSERT_NE(shownPrompt, nullptr);
    EXPECT_EQ(shownPrompt->getTag(), DungeonEntryLayer::PartyRoom);
    EXPECT_FALSE(screen->getDeckPager()->isTouchEnabled());

    // After the cancel the pager and the input must work again, and no room may have been asked
    // for.
    ASSERT_TRUE(press(shownPrompt, "laterButton"));
    testing::runFor(0.3f);
    EXPECT_EQ(prompt(screen), nullptr);
    EXPECT_TRUE(screen->getDeckPager()->isTouchEnabled());
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(requestsTo("/rooms/create").empty());
}

TEST_F(DungeonEntryLayerTest, WithTooFewStonesThePromptLeadsToTheShopAndARefusedRefillBringsTheScreenBack) {
    setStamina(0);
    // A refill costs 3 stones. With 2 the client knows that it cannot pay, so "okButton" leads to
    // the shop without asking for a refill.
    player()->setVirtualCurrency(2);
    DungeonEntryLayer* screen = show();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "entryButton"));
    ASSERT_NE(prompt(screen), nullptr);
    ASSERT_TRUE(press(prompt(screen), "okButton"));
    ASSERT_TRUE(waitFor<ShopMenuLayer>()) << testing::dumpTree();

    // The server counts fewer stones than the client: the refill is refused with -2.
    player()->setVirtualCurrency(3);
    // The client now believes in 3 stones while the server counts 2 + 0. The client's own check
    // passes, and the refusal comes from the server.
    returning().freeVc = 2;
    returning().paidVc = 0;
    screen = show();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "entryButton"));
    DungeonStaminaInfoLayer* shownPrompt = prompt(screen);
    ASSERT_NE(shownPrompt, nullptr);
    ASSERT_TRUE(press(shownPrompt, "okButton"));
    testing::runFor(0.25f);
    ASSERT_TRUE(press(shownPrompt, "confirmOkButton"));
    PopupLayer* popup = nullptr;
    // The popup hangs on the prompt and not on the entry screen, so it is looked for among the
    // prompt's children. Closing it has to close the prompt too.
    ASSERT_TRUE(pumpFrames([&] { return (popup = dynamic_cast<PopupLayer*>(shownPrompt->getChildByTag(QVLayer::kPopupTagDefault))) != nullptr; }));
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(popup, "button"));
    testing::runFor(0.3f);
    EXPECT_EQ(prompt(screen), nullptr);
    // The same screen object is still up, so the player can go on from it without a new
    // transition.
    EXPECT_EQ(shown<DungeonEntryLayer>(), screen);
    EXPECT_TRUE(screen->getDeckPager()->isTouchEnabled());
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(requestsTo("/battle/entry").empty());
}

TEST_F(DungeonEntryLayerTest, ARefilledEntrySendsTheDeckShownOnThePager) {
    setStamina(0);
    player()->setVirtualCurrency(3);
    returning().freeVc = 3;
    returning().paidVc = 0;
    // Starting from deck 0 and turning right twice gives page 2, which the request must send as
    // deck 3. The stored index differs from the shown page until then, so a request built from the
    // old value would send 1.
    player()->setCurrentDeckIndex(0);
    DungeonEntryLayer* screen = show();
    ASSERT_NE(screen, nullptr);
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(press(screen, "arrowButtonR"));
        // Lets the page finish turning before the next press, so that two presses make two turns.
        testing::runFor(0.5f);
    }
    ASSERT_EQ(screen->getDeckPager()->getPageIndex(), 2);
    ASSERT_TRUE(press(screen, "entryButton"));
    DungeonStaminaInfoLayer* shownPrompt = prompt(screen);
    ASSERT_NE(shownPrompt, nullptr);
    ASSERT_TRUE(press(shownPrompt, "okButton"));
    testing::runFor(0.25f);
    ASSERT_TRUE(press(shownPrompt, "confirmOkButton"));
    PopupLayer* popup = nullptr;
    ASSERT_TRUE(pumpFrames([&] { return (popup = dynamic_cast<PopupLayer*>(shownPrompt->getChildByTag(QVLayer::kPopupTagDefault))) != nullptr; }));
    testing::runFor(0.3f);
    ASSERT_TRUE(tapMember(popup, "button"));
    // Confirming the refill leads straight on into the battle, with no second press of the entry
    // button.
    ASSERT_NE(battleShown(), nullptr) << testing::dumpTree();
    const auto bodies = requestsTo("/battle/entry");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies.back()->intValue("selected_deck"), 3);
    EXPECT_EQ(player()->getCurrentDeckIndex(), 2);
    // The 3 stones have been spent on the server, which shows that the refill really went through.
    EXPECT_EQ(returning().vc(), 0);
}

TEST_F(DungeonEntryLayerTest, AStageThatNamesItsBattleJoinsItOnItsOwnServer) {
    setStamina(cost);
    Dungeon::Stage joined = stage;
    // With a battle id set, the same button joins that battle. The server named by the stage must
    // be kept and not replaced by the directory's host, since the battle runs there.
    joined.battleId = "battle-under-way";
    joined.battleServer = "kept.battle.example:9000";
    DungeonEntryLayer* screen = show(joined);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "entryButton"));
    BattleLayer* battle = battleShown();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(requestsTo("/battle/entry").back()->stringValue("battle_id"), "battle-under-way");
    EXPECT_EQ(battle->getInitializeType(), BattleLayer::JoinBattle);
    EXPECT_EQ(battle->getController()->getStage().battleId, "battle-under-way");
    EXPECT_EQ(battle->getController()->getStage().battleServer, "kept.battle.example:9000");
}

TEST_F(DungeonEntryLayerTest, EachRefusalOfTheEntryLeadsWhereItShould) {
    struct Case {
        const char* what;
        int status;
        // Set for the answers that lead on by themselves. Where it is null, the case expects a
        // popup with the given tag, and its button has to lead to the stage list.
        std::function<bool(DungeonEntryLayer*)> arrived;
        int popupTag;  // 0: none; else the popup whose button goes back
    };
    const std::vector<Case> cases = {
        {"-2: stamina short", -2, [](DungeonEntryLayer* s) { return prompt(s) != nullptr; }, 0},
        {"-3: a result to collect", -3, [](DungeonEntryLayer*) { return shown<DungeonTipsLayer>() != nullptr; }, 0},
        {"-5: battle full", -5, nullptr, QVLayer::kPopupTagBattleEnded},
        {"-7: battle ended", -7, nullptr, QVLayer::kPopupTagBattleEnded},
        {"-6: event ended", -6, nullptr, QVLayer::kPopupTagDefault},
        {"0", 0, [](DungeonEntryLayer*) { return shown<DungeonAreaSelectLayer>() != nullptr && inputEnabled(); }, 0},
        {"-1", -1, [](DungeonEntryLayer*) { return shown<DungeonAreaSelectLayer>() != nullptr && inputEnabled(); }, 0},
    };
    // The popups' way back leads to the stage list of the stage's area, which the map holds.
    auto* areas = make<HomeApi::Dungeons>();
    ASSERT_EQ(exchange([&] { areas->requestNormalArea(1); }), completedOne);
    // Stamina at the cost gets past the client's own check, so even the -2 case is decided by the
    // server's answer.
    setStamina(cost);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round sets a new answer for the same path in place of the one before.
        world.statusSwitch().set("/battle/entry", StatusSwitch::statusBody(c.status));
        DungeonEntryLayer* screen = show();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(press(screen, "entryButton"));
        if (c.arrived) {
            ASSERT_TRUE(pumpFrames([&] { return c.arrived(screen); })) << testing::dumpTree();
            continue;
        }
        PopupLayer* popup = nullptr;
        ASSERT_TRUE(pumpFrames([&] { return (popup = dynamic_cast<PopupLayer*>(screen->getChildByTag(c.popupTag))) != nullptr; }));
        EXPECT_TRUE(inputEnabled());
        // A refused entry has to take down its activity indicator and give input back, or the
        // popup's button could not be pressed.
        EXPECT_EQ(screen->getActivityIndicator(), nullptr);
        testing::runFor(0.3f);
        ASSERT_TRUE(tapMember(popup, "button"));
        ASSERT_TRUE(pumpFrames([] { return shown<DungeonStageSelectLayer>() != nullptr; }));
    }
}

TEST_F(DungeonEntryLayerTest, BackGoesToTheStageListOfTheStagesAreaOrToTheLayoutItWasGiven) {
    auto* areas = make<HomeApi::Dungeons>();
    // The area is loaded first because the stage list reached by going back is built from the map.
    ASSERT_EQ(exchange([&] { areas->requestNormalArea(1); }), completedOne);
    ASSERT_NE(Dungeon::WorldCollection::getInstance()->findArea(stage.areaId), nullptr);
    // An empty name means the default way back, to the stage list; a layout name sends the player
    // to that layout instead.
    for (const std::string& back : {std::string(), std::string(LayoutNames::MonsterMenuLayer)}) {
        SCOPED_TRACE(back);
        DungeonEntryLayer* screen = show();
        ASSERT_NE(screen, nullptr);
        screen->setBackCCBName(back);
        testing::back();
        testing::step();
        EXPECT_GT(kivtest::soundsPlayed("se/se_no.mp3"), 0u);
        // For the stage list the area is compared as well, since arriving at the stages of another
        // area would be wrong.
        const auto arrived = [&] {
            if (!back.empty()) return shown<MonsterMenuLayer>() != nullptr;
            return shown<DungeonStageSelectLayer>() != nullptr && shown<DungeonStageSelectLayer>()->getArea().id == stage.areaId;
        };
        EXPECT_FALSE(arrived()) << "the outro plays first";
        ASSERT_TRUE(testing::runUntil(arrived, 1))
            << testing::dumpTree();
    }
}

TEST_F(DungeonEntryLayerTest, ACreatedRoomOpensTheRoomScreenAndAnyOtherAnswerShowsTheConnectionError) {
    setStamina(cost);
    struct Case {
        const char* what;
        std::optional<StatusSwitch::Failure> failure;
    };
    // Failures come first and the created room last, as a success leaves this screen.
    const std::vector<Case> cases = {
        {"-1", StatusSwitch::statusBody(-1)},
        {"a broken body", StatusSwitch::brokenBody()},
        {"created", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the failure of the round before. In the last round nothing is set afterwards, so
        // the sandbox answers by itself.
        world.statusSwitch().clearAll();
        if (c.failure) world.statusSwitch().set("/rooms/create", *c.failure);
        DungeonEntryLayer* screen = show();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(press(screen, "makePartyButton"));
        if (!c.failure) {
            ASSERT_TRUE(pumpFrames([] { return shown<PartyRoomReadyLayer>() != nullptr; })) << testing::dumpTree();
            EXPECT_GT(shown<PartyRoomReadyLayer>()->getRoomNumber(), 0);
            EXPECT_FALSE(shown<PartyRoomReadyLayer>()->getRoomServer().empty());
            // This request calls the deck "current_deck" where the battle entry says
            // "selected_deck", but it counts from 1 in the same way.
            EXPECT_EQ(requestsTo("/rooms/create").back()->intValue("current_deck"), player()->getCurrentDeckIndex() + 1);
            continue;
        }
        ASSERT_TRUE(pumpFrames([&] { return screen->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
        EXPECT_EQ(screen->getActivityIndicator(), nullptr);
        EXPECT_TRUE(inputEnabled());
        // Even a body that cannot be read must leave the screen usable, with the pager and input
        // on, and the player stays where they were.
        EXPECT_TRUE(screen->getDeckPager()->isTouchEnabled());
        testing::runFor(0.5f);
        EXPECT_EQ(shown<DungeonEntryLayer>(), screen);
    }
}

TEST_F(DungeonEntryLayerTest, TheArrowsShowWhereAnotherDeckLiesAndBothShowOnceThePagerIsEnabledAgain) {
    struct Case {
        int deck;
        bool left;
        bool right;
    };
    // Pages run from 0 to 5: the first has nothing to its left, the last nothing to its right, and
    // page 2 has a deck on both sides.
    for (const Case& c : {Case{0, false, true}, Case{5, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.deck);
        player()->setCurrentDeckIndex(c.deck);
        DungeonEntryLayer* screen = show();
        ASSERT_NE(screen, nullptr);
        DungeonDeckPagingLayer* pager = screen->getDeckPager();
        EXPECT_EQ(pager->getPageIndex(), c.deck);
        EXPECT_EQ(pager->getLeftArrow()->isVisible(), c.left);
        EXPECT_EQ(pager->getRightArrow()->isVisible(), c.right);
        pager->setEnabled(false);
        EXPECT_FALSE(pager->getLeftArrow()->isVisible());
        EXPECT_FALSE(pager->getRightArrow()->isVisible());
        // Switching the pager on shows both arrows whatever the page. On page 0 the left arrow was
        // hidden before and is visible now.
        pager->setEnabled(true);
        EXPECT_TRUE(pager->getLeftArrow()->isVisible());
        EXPECT_TRUE(pager->getRightArrow()->isVisible());
    }
}

// The arrows' opacity follows 128 + 128 cos(6.28 T) cut to eight bits, so its peak of 256 reads 0.
TEST_F(DungeonEntryLayerTest, TheArrowsFlashWithAnOpacityCutToEightBits) {
    // The pager is created alone and not put into a scene, so its time moves by the update calls
    // below and by nothing else.
    auto* pager = dynamic_cast<DungeonDeckPagingLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonDeckPagingLayer));
    ASSERT_NE(pager, nullptr);
    struct Step {
        float dt;
        int opacity;
    };
    // At 0 s, 0.25 s (a quarter turn) and 0.5 s (half a turn).
    for (const Step& step : {Step{0, 0}, Step{0.25f, 128}, Step{0.25f, 0}}) {
        // The time adds up over the calls to 0, 0.25 and 0.5. At 0.25 the cosine of 1.57 is just
        // above 0, so about 128.1 is cut to 128; at 0.5 it is almost -1 and the value is cut to 0.
        pager->update(step.dt);
        EXPECT_EQ(pager->getLeftArrow()->getOpacity(), step.opacity) << step.dt;
        EXPECT_EQ(pager->getRightArrow()->getOpacity(), step.opacity) << step.dt;
    }
    pager->getRightArrow()->setVisible(false);
    pager->getRightArrow()->setOpacity(77);
    pager->update(0.5f);  // a whole turn: just below 256
    // The time is now 1, and 6.28 is slightly less than a full circle. The value stays just under
    // 256 and is cut to 255, where the exact 256 at time 0 wrapped round to 0.
    EXPECT_EQ(pager->getLeftArrow()->getOpacity(), 255);
    EXPECT_EQ(pager->getRightArrow()->getOpacity(), 77) << "a hidden arrow keeps its opacity";
}

}  // namespace
