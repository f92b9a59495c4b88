/*
 * Plays battles against the sandbox's server through the client's own screens, then compares what
 * those screens show with the player's record and battle room on the server side. A test sets
 * stones or a BattleSwitch beforehand where the start of the battle depends on them, calls
 * enter(), and then advances frames. playUntil advances them while skipping for the player in each
 * new turn; testing::runUntil advances them and leaves the turn undecided. enter() must come
 * before anything that uses the screen or the controller, since both pointers are null until then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/API/BattleEntry.h"
#include "Classes/API/BattleResult.h"
#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/BattleResult/DungeonEarnBonusLayer.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVScene.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/LogView.h"
#include "engine/ui/Label.h"
#include "sandbox/PlayerRecord.h"
#include "tests/Battle/BattleTestResources.h"
#include "tests/Battle/RecordingController.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

namespace testing = engine::testing;
using sandbox::BattleSwitch;

// The battle screen, with recording panels and a controller whose chain paces each record by its
// intervals, playing the sandbox's battle over real sockets on the manual clock: a player who
// decides at once in every turn.
class BattleServerPlayTest : public sandboxtest::SandboxFixture {
protected:
    // The order matters: the resources are in place before the scene is created, and a frame
    // passes with the scene set before the login begins.
    BattleServerPlayTest() {
        kivtest::prepareBattleScreens(harness.resourcePath());
        scene = QVScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testing::step();
        registerAndLogin();
    }
    // The screen is null in a test that never reached its creation. Otherwise it is detached
    // first, in case it is still in the scene, and then the reference taken in enter() is given
    // back.
    ~BattleServerPlayTest() override {
        if (screen != nullptr) {
            screen->removeFromParent();
            screen->release();
        }
        testing::step();
    }

    sandbox::PlayerRecord& me() { return signedInRecord(); }
    // Writes the same balance to the server's record and to the client's player, so that both
    // start from one number. Zeroing the paid part makes the free stones the whole balance.
    void giveStones(int stones) {
        me().freeVc = stones;
        me().paidVc = 0;
        player()->setVirtualCurrency(stones);
    }

    // The entry through the game server, then the battle screen in the running scene.
    void enter() {
        auto* entry = make<HomeApi::BattleEntry>();
        ASSERT_EQ(exchange([&] { entry->send(1, 0, "", HomeApi::BattleEntry::kNoHost); }), completedOne);
        controller = kivtest::RecordingController::create();
        screen = BattleLayer::createBattleLayer(entry->stage, BattleLayer::NewEntry, controller);
        ASSERT_NE(screen, nullptr);
        // The scene's reference may end when a result screen takes the battle's place. This one
        // keeps the pointer usable until the destructor.
        screen->retain();
        scene->addChild(screen);
    }

    // Runs frames, skipping in every turn as soon as the hands are dealt, until the condition.
    bool playUntil(const std::function<bool()>& condition, float simSeconds = 120) {
        // The skip is tried before the condition is tested. A condition such as inTurn(1)
        // therefore becomes true only once that turn's skip has been sent.
        return testing::runUntil(
            [&] {
                // Hand selection can last several frames, so the phase alone would send a skip in
                // each of them. Remembering the chain's tag limits it to one skip per chain.
                if (controller->getPhase() == BattleController::HandSelection &&
                    controller->getRecordChainTag() != skippedChain) {
                    skippedChain = controller->getRecordChainTag();
                    controller->sendSkip();
                }
                return condition();
            },
            simSeconds);
    }

    // Looked up afresh on each call through the record's pending battle id, so it is null whenever
    // that id names no battle.
    const sandbox::BattleRoom* room() { return world.battle().findBattle(me().pendingBattleId); }
    // Asks both ends, because the server can already be in a turn while the client is still
    // playing records.
    bool inTurn(int turn) {
        return room() != nullptr && room()->state().turn == turn && controller->getPhase() == BattleController::HandSelection;
    }
    // The first child of the running scene. It is null when the scene is not a QVScene or has no
    // children, which lets the callers' casts simply fail.
    static engine::Node* shownScreen() {
        auto* shown = dynamic_cast<QVScene*>(engine::Director::getInstance()->getRunningScene());
        return shown != nullptr && shown->getChildrenCount() > 0 ? shown->getChildren()[0] : nullptr;
    }
    static bool tipsShown() { return dynamic_cast<DungeonTipsLayer*>(shownScreen()) != nullptr; }
    bool confirmationShown() const { return screen->getReconnectConfirmLayer()->isVisible(); }
    static bool inputEnabled() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }

    QVScene* scene = nullptr;
    BattleLayer* screen = nullptr;
    kivtest::RecordingController* controller = nullptr;
    // Tag of the chain last skipped in; -1 means that no skip has been sent yet.
    int skippedChain = -1;
};

TEST_F(BattleServerPlayTest, ABattleIsPlayedFromTheEntryToTheClearAndTheTipsInUnderAMinute) {
    enter();
    // Both readings come from the manual clock, so the minute is simulated time and does not
    // depend on the machine's speed. playUntil waits up to 120 seconds, so a battle of, say, 80
    // seconds fails on the 60000 ms limit and not on the wait.
    const std::int64_t start = engine::clock::nowUnixMs();
    ASSERT_TRUE(playUntil([&] { return tipsShown(); }));
    EXPECT_LT(engine::clock::nowUnixMs() - start, 60000);
    EXPECT_TRUE(controller->isCleared());
    const auto names = controller->playedNames();
    EXPECT_EQ(names.front(), "stage_start");
    EXPECT_EQ(names.back(), "stage_clear");
    EXPECT_TRUE(me().lastBattle.cleared);
    EXPECT_EQ(testing::logs().count("Assert failed"), 0u);
}

// The tips screen collects what the battle server recorded: the clear's gold and drops, the
// first-clear bonus, and the three bots of the battle as its fellows.
TEST_F(BattleServerPlayTest, AClearedBattleWithThreeBotsIsCollectedThroughTheResultScreens) {
    enter();
    ASSERT_TRUE(playUntil([&] { return tipsShown(); }));
    // A copy, so the expected values stay those of the battle's end while the result screens go on
    // to work with the record.
    const sandbox::BattleOutcome outcome = me().lastBattle;
    ASSERT_TRUE(outcome.cleared);
    ASSERT_EQ(outcome.fellowUserIds.size(), 3u);
    ASSERT_TRUE(testing::runUntil([] { return dynamic_cast<DungeonEarnBonusLayer*>(shownScreen()) != nullptr; }, 10));
    auto* bonus = dynamic_cast<DungeonEarnBonusLayer*>(shownScreen());
    EXPECT_EQ(bonus->getResult().bonusRewards.size(), 1u);
    EXPECT_EQ(bonus->getResult().coin, outcome.coin);
    EXPECT_EQ(bonus->getResult().battleId, outcome.battleId);
    EXPECT_EQ(bonus->getResult().obtainedKivs.size(), outcome.dropUnitIds.size());
    EXPECT_EQ(player()->getKivs().size(), me().units.size());
    testing::runFor(1.1f);
    bonus->onNextPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    testing::step();
    auto* earnings = dynamic_cast<DungeonEarnLayer*>(shownScreen());
    ASSERT_NE(earnings, nullptr);
    EXPECT_EQ(earnings->getResult().material, outcome.material);
    ASSERT_EQ(earnings->getFellows().size(), 3u);
    // Fellows are compared by position, so their order must match the recorded one as well.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(earnings->getFellows()[i].userId, outcome.fellowUserIds[i]) << i;
        EXPECT_EQ(earnings->getFellows()[i].name, world.world().findPlayer(outcome.fellowUserIds[i])->name) << i;
    }
    EXPECT_EQ(me().pendingStageId, 0);
}

TEST_F(BattleServerPlayTest, AResultAskedWhileTheBattleIsUnderWayEndsItAsARetireThatEarnsNothing) {
    enter();
    ASSERT_TRUE(playUntil([&] { return inTurn(1); }));
    // The id is copied before the request because the room is looked up by it afterwards, when the
    // record's pending id can no longer be relied on.
    const std::string battleId = me().pendingBattleId;
    const int coinBefore = me().coin;
    auto* result = make<HomeApi::BattleResult>();
    ASSERT_EQ(exchange([&] { result->sendRequest(nullptr, true, true); }), completedOne);
    EXPECT_FALSE(me().lastBattle.cleared);
    EXPECT_EQ(result->getResult().battleId, battleId);
    EXPECT_EQ(result->getResult().coin, 0);
    EXPECT_EQ(result->getResult().xp, 0);
    EXPECT_TRUE(result->getResult().obtainedKivs.empty());
    EXPECT_TRUE(result->getResult().bonusRewards.empty());
    EXPECT_EQ(me().coin, coinBefore);
    EXPECT_FALSE(result->getFellows().empty());
    for (const kiv::Fellow& fellow : result->getFellows()) EXPECT_NE(fellow.userId, me().userId);
    // The room can still be found after the retire; only this player's place in it is gone.
    EXPECT_FALSE(world.battle().findBattle(battleId)->hasHuman(me().userId));
}

TEST_F(BattleServerPlayTest, ADroppedConnectionIsReconnectedToTheBattleWhichPlaysOn) {
    enter();
    // Stops while turn 1 is playing, before the next hands are dealt. Had playUntil run on to
    // inTurn(2), it would already have skipped that turn.
    ASSERT_TRUE(playUntil([&] { return room() != nullptr && room()->state().turn == 1 && controller->getPhase() == BattleController::Playing; }));
    // Into the second turn without choosing, so that the battle waits for this player.
    ASSERT_TRUE(testing::runUntil([&] { return inTurn(2); }, 60));
    world.battle().switches().set(me().userId, BattleSwitch::drop());
    ASSERT_TRUE(testing::runUntil([&] { return confirmationShown(); }, 5));
    // Input has to be enabled while the offer is up, or the tap on the button could not get
    // through.
    EXPECT_TRUE(inputEnabled());
    testing::tap(testing::findByMember(screen->getReconnectConfirmLayer(), "reconnectButton"));
    ASSERT_TRUE(testing::runUntil([&] { return testing::logs().contains("Receive Event: reconnect"); }, 5));

    // The participants and enemies are those the server holds.
    const sandbox::BattleState& state = room()->state();

    for (int index = 0; index < 4; ++index) {
        const sandbox::BattleSeat& seat = state.seats[static_cast<std::size_t>(index)];
        // Only taken seats have a user id to compare.
        if (seat.taken) {
            EXPECT_EQ(controller->getPlayer(index)->getUserId(), seat.userId) << index;
        }
    }
    ASSERT_EQ(controller->getEnemies().size(), state.foes.size());
    for (std::size_t i = 0; i < state.foes.size(); ++i) EXPECT_EQ(controller->getEnemies()[i].getHp(), state.foes[i].hp);
    EXPECT_TRUE(screen->getReconnectIndicator()->isVisible());
    EXPECT_FALSE(inputEnabled());

    // Turn 2 has not been skipped so far, so playUntil now makes that choice and carries the
    // battle to its end.
    ASSERT_TRUE(playUntil([&] { return tipsShown(); }));
    EXPECT_TRUE(me().lastBattle.cleared);
}

TEST_F(BattleServerPlayTest, ASilentServerBringsTheReconnectOffer) {
    enter();
    ASSERT_TRUE(playUntil([&] { return inTurn(1); }));
    world.battle().switches().set(me().userId, BattleSwitch::silent());
    // Skipping goes on during the wait, so the offer has to come from the server's silence and not
    // from a player who does nothing.
    ASSERT_TRUE(playUntil([&] { return confirmationShown(); }, 40));
    EXPECT_TRUE(inputEnabled());
}

TEST_F(BattleServerPlayTest, ABrokenFrameIsLoggedAndTheBattlePlaysOn) {
    enter();
    ASSERT_TRUE(playUntil([&] { return inTurn(1); }));
    world.battle().switches().set(me().userId, BattleSwitch::broken());
    ASSERT_TRUE(playUntil([&] { return testing::logs().contains("Broken frame ignored"); }, 5));
    ASSERT_TRUE(playUntil([&] { return tipsShown(); }));
}

TEST_F(BattleServerPlayTest, ARefusedEntryForWantOfStaminaLeavesForTheAreaSelection) {
    // Set before enter(), as it decides how the battle server answers. The entry request itself
    // still completes; the refusal appears as a popup on the battle screen.
    world.battle().switches().set(me().userId, BattleSwitch::refuse(-2));
    enter();
    ASSERT_TRUE(testing::runUntil([&] { return !testing::findAll<PopupLayer>(screen).empty(); }, 5));
    testing::runFor(0.3f);  // its intro
    PopupLayer* popup = testing::findAll<PopupLayer>(screen).front();
    auto* body = dynamic_cast<engine::Label*>(testing::findByMember(popup, "bodyLabel"));
    EXPECT_EQ(body->getString(), "スタミナが足りません");
    popup->onCenterButtonPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    // Gives the change of screen time to finish before the new one is examined.
    testing::runFor(0.6f);
    ASSERT_NE(shownScreen(), nullptr);
    EXPECT_EQ(shownScreen()->getLayoutName(), "DungeonAreaSelectLayer");
}

TEST_F(BattleServerPlayTest, FallingWithTwoStonesEndsTheGameAndTheTipsFollowTwoSecondsLater) {
    // One stone short of the continue, which costs three, so the fall leads straight to the game
    // over.
    giveStones(2);
    world.battle().switches().set(me().userId, BattleSwitch::die());
    enter();
    ASSERT_TRUE(playUntil([&] { return screen->getGameOverAnimation() != nullptr; }));
    const std::int64_t over = engine::clock::nowUnixMs();
    ASSERT_TRUE(testing::runUntil([&] { return tipsShown(); }, 5));
    // 2000 ms of waiting and about 300 ms of fade give 2300; the tolerance of 100 ms allows for
    // the length of frames.
    EXPECT_NEAR(static_cast<double>(engine::clock::nowUnixMs() - over), 2300.0, 100.0);  // 2 s, then the fade
}

TEST_F(BattleServerPlayTest, FallingWithThreeStonesOffersTheContinueWhichRaisesThePlayer) {
    giveStones(3);
    world.battle().switches().set(me().userId, BattleSwitch::die());
    enter();
    ASSERT_TRUE(playUntil([&] { return screen->getContinueLayer()->isVisible(); }));
    screen->getContinueLayer()->onContinueButtonTapped(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    ASSERT_TRUE(playUntil([&] { return testing::logs().contains("Receive Event: resurrecting"); }, 5));
    // The three stones are spent on both sides: 3 - 3 = 0 in the client's player and in the
    // server's record.
    EXPECT_EQ(player()->getVirtualCurrency(), 0);
    EXPECT_EQ(me().vc(), 0);
    // Receiving the event is not yet playing it, as records wait their turn in the chain. This
    // waits until the controller has actually played the resurrection.
    ASSERT_TRUE(playUntil([&] {
        const auto names = controller->playedNames();
        return std::find(names.begin(), names.end(), "resurrect") != names.end();
    }));
    EXPECT_EQ(room()->state().seats[0].vital, "living");
    ASSERT_TRUE(playUntil([&] { return tipsShown(); }));
}

}  // namespace
