/*
 * Feeds server messages to a battle screen one at a time and checks what each changes: the
 * watchdog deadline, the players' panels, the yell points, the currency, the popups and the screen
 * shown next. Most tests seat four players first, because messages address players by server index
 * and the panels are looked up by the same index. Deadlines are read straight after a delivery and
 * compared with the current clock for equality. Outgoing yells are checked from the other side, in
 * the requests the server received. Delayed effects are reached by running the engine for a set
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/PopupLayer.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "tests/Battle/BattleScreenFixture.h"
#include "tests/MasterDataLoading.h"
#include "tests/PlayedSounds.h"

namespace {

namespace testing = engine::testing;
using kivtest::participant;

// A missing member and a member that is not a label both end as a null cast, so either gives "(no
// label)" and a failed comparison instead of a crash.
std::string labelOf(engine::Node* root, const char* member) {
    auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
    return label != nullptr ? label->getString() : "(no label)";
}

class BattleMessagesTest : public kivtest::BattleScreenFixture {
protected:
    // Index 0 is the local player. Index 2 sits at 0 hit points, which leaves indexes 1 and 3 as
    // the living fellows that the yell tests count on.
    void openSeated() {
        openBattle();
        seat({participant(kMyId), participant(21), participant(22, 0, "dying"), participant(23)});
    }
    // Takes the screen out of the tree before giving up the reference held on it, then clears the
    // pointer because the object may be gone. The step lets the engine run a frame without the
    // screen before another is opened.
    void closeBattle() {
        screen->removeFromParent();
        screen->release();
        screen = nullptr;
        testing::step();
    }
    // In milliseconds, the unit of the sentinel deadline. Expected deadlines are exact sums on
    // this value, so it has to be read before more time is run.
    std::uint64_t now() const { return static_cast<std::uint64_t>(kiv::nowInMsec()); }
    PopupLayer* popup() const {
        const auto popups = testing::findAll<PopupLayer>(screen);
        return popups.empty() ? nullptr : popups.front();
    }
    // Presses the popup's button and lets the popup and the fade finish.
    void pressPopup() {
        // A fatal assertion in a helper returns from the helper alone: the calling test goes on,
        // but the null popup is not touched.
        ASSERT_NE(popup(), nullptr);
        popup()->onCenterButtonPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        testing::runFor(0.6f);
    }
};

TEST_F(BattleMessagesTest, RecordsSetTheWatchdogByTheirDurationAndBrokenFramesAreIgnored) {
    openSeated();
    const std::uint64_t opened = controller->getSentinelDeadline();
    // An empty record plays nothing and leaves the deadline where opening the battle put it.
    deliver(R"({"record":[]})");
    EXPECT_EQ(controller->getSentinelDeadline(), opened);
    EXPECT_TRUE(controller->played.empty());

    deliver(R"({"record":[{"event":"countdown","interval":1}],"duration":2.5})");
    // The deadline is the record's duration plus ten seconds: 2.5 s gives 2500 + 10000 = 12500 ms
    // from now.
    EXPECT_EQ(controller->getSentinelDeadline(), now() + 12500);
    EXPECT_EQ(controller->playedNames(), (std::vector<std::string>{"countdown"}));

    const std::uint64_t armed = controller->getSentinelDeadline();
    // A bare array is played as a record too, but it carries no duration, so the deadline already
    // set stays.
    deliver(R"([{"event":"turn_end","interval":1}])");
    EXPECT_EQ(controller->getSentinelDeadline(), armed);
    EXPECT_EQ(controller->played.size(), 2u);

    // Cut off in the middle of a string, this frame is 27 bytes long. The log reports that size
    // and none of the text.
    deliver(R"({"record": [{"event": "turn)");
    EXPECT_EQ(testing::logs().count("Broken frame ignored: 27\\[bytes\\]"), 1u);
    EXPECT_FALSE(testing::logs().contains("{\"record\": [{\"event\": \"turn"));
    // Valid JSON is not enough: a bare string and an object with an unknown name are both dropped,
    // and the count of played events stays at two.
    deliver(R"("a bare string")");
    deliver(R"({"name":"no such message"})");
    EXPECT_FALSE(testing::logs().contains("Receive Event: no such message"));
    EXPECT_EQ(controller->played.size(), 2u);
}

TEST_F(BattleMessagesTest, PeersChoicesActOnlyWhileTheHandSelectionIsOpen) {
    openSeated();
    // Outside hand selection the same two messages must leave the panel untouched. They are
    // repeated below after the phase changes, so the phase is what makes the difference.
    controller->setPhase(BattleController::Playing);
    deliver(R"({"name":"choose","by":1,"kiv":2,"use_skill":false})");
    deliver(R"({"name":"decide","by":1})");
    EXPECT_FALSE(panelOfIndex(1)->called("selectHand 2 action"));
    EXPECT_FALSE(panelOfIndex(1)->called("playDecideAnimation"));

    controller->setPhase(BattleController::HandSelection);
    deliver(R"({"name":"choose","by":1,"kiv":2,"use_skill":false})");
    deliver(R"({"name":"choose","by":3,"kiv":1})");  // without "use_skill": nothing
    deliver(R"({"name":"decide","by":1})");
    EXPECT_TRUE(panelOfIndex(1)->called("selectHand 2 action"));
    EXPECT_TRUE(panelOfIndex(1)->called("playDecideAnimation"));
    EXPECT_TRUE(panelOfIndex(3)->calls.empty() || !panelOfIndex(3)->called("selectHand 1 action"));

    deliver(R"({"name":"decide","by":0})");  // the local player's own: every mark goes
    for (int index = 0; index < 4; ++index) EXPECT_TRUE(panelOfIndex(index)->called("updateCombinationMark none hide"));
}

TEST_F(BattleMessagesTest, EnteringChoosesTheWaitingAnimationAndSetsTheWatchdogOnlyWithAWait) {
    openSeated();
    // Without "wait" the message starts the waiting animation and keeps this deadline. With
    // "wait":3 the deadline becomes 3000 + 5000 = 8000 ms from now, a shorter margin than a record
    // gets.
    const std::uint64_t opened = controller->getSentinelDeadline();
    deliver(R"({"name":"entering","via":"meet"})");
    EXPECT_EQ(controller->getSentinelDeadline(), opened);
    ASSERT_NE(screen->getStateIndicationLayer()->getWaitingAnimation(), nullptr);
    EXPECT_TRUE(screen->getStateIndicationLayer()->getWaitingAnimation()->isPlaying());
    deliver(R"({"name":"entering","wait":3,"via":"somewhere"})");
    EXPECT_EQ(controller->getSentinelDeadline(), now() + 8000);
    EXPECT_TRUE(testing::logs().contains("ENTERING SENTINEL 8000 msec"));
}

TEST_F(BattleMessagesTest, YellsUpdateThePointsAndAnimateWhereTheyLand) {
    openSeated();
    // With "to" at -1 and the local player as sender, the message updates figures without
    // animation or sound. "receives" sets the points shown on each panel, and the first entry of
    // "reserves" is the local player's own reserve, here 2.
    deliver(R"({"name":"yell","to":-1,"by":0,"receives":[0,3,3,3],"reserves":[2,0,0,0]})");
    EXPECT_EQ(controller->getReservedYellPoint(), 2);
    for (int index = 1; index < 4; ++index) {
        EXPECT_EQ(panelOfIndex(index)->getStatusIcons()->getYellPoints(), 3) << index;
        EXPECT_FALSE(panelOfIndex(index)->called("startYellAnimation")) << index;
    }
    EXPECT_EQ(kivtest::soundsPlayed("se/se_ale_all.mp3"), 0u);

    // Aimed at the local player by index 2, the yell now animates the target's panel and plays the
    // sound once.
    deliver(R"({"name":"yell","to":0,"by":2,"receives":[3,3,3,3],"reserves":[5,0,0,0]})");
    EXPECT_EQ(kivtest::soundsPlayed("se/se_ale_all.mp3"), 1u);
    EXPECT_TRUE(panelOfIndex(0)->called("startYellAnimation"));
    EXPECT_EQ(controller->getReservedYellPoint(), 5);

    // The first has three entries in "receives" instead of four, the second has no "to". Both
    // offer a reserve of 9, so a message applied even in part would move the reserve away from 5.
    const std::vector<std::string> invalid = {
        R"({"name":"yell","to":0,"by":2,"receives":[1,1,1],"reserves":[9,0,0,0]})",
        R"({"name":"yell","by":2,"receives":[1,1,1,1],"reserves":[9,0,0,0]})"};
    for (const std::string& message : invalid) deliver(message);
    EXPECT_EQ(controller->getReservedYellPoint(), 5);
    EXPECT_EQ(testing::logs().count("invalid data"), 2u);
}

TEST_F(BattleMessagesTest, AYellCostsItsPointsPerLivingTargetAndNeedsThemReserved) {
    openSeated();  // the fellow of server index 2 has 0 hit points
    // Only the reserve matters here: it gives the local player 3 points to spend.
    deliver(R"({"name":"yell","to":-1,"by":1,"receives":[0,0,0,0],"reserves":[3,0,0,0]})");
    // Zero points is refused even though the reserve would cover it.
    EXPECT_FALSE(controller->sendYell(1, 0));
    ASSERT_TRUE(controller->sendYell(1, 3));  // one player: 3 points
    EXPECT_EQ(controller->getReservedYellPoint(), 0);
    EXPECT_TRUE(panelOfIndex(1)->called("startYellAnimation"));
    // The previous yell used up the reserve, so even one point per fellow is refused.
    EXPECT_FALSE(controller->sendYell(-1, 1));
    deliver(R"({"name":"yell","to":-1,"by":1,"receives":[0,0,0,0],"reserves":[2,0,0,0]})");
    // Forgets the earlier calls on the fallen fellow's panel, so the check below sees just what
    // the yell to everyone does.
    panelOfIndex(2)->calls.clear();
    // The cost is points times living fellows, 1 × 2 = 2, which empties the reserve. The fellow at
    // 0 hit points is neither charged for nor animated.
    ASSERT_TRUE(controller->sendYell(-1, 1));  // all: one point per living fellow, two of them
    EXPECT_EQ(controller->getReservedYellPoint(), 0);
    EXPECT_FALSE(panelOfIndex(2)->called("startYellAnimation"));
    waitForRequests(3);
    const std::vector<kivtest::BattleRequest> yells = requestsNamed("yell");
    // Four yells were tried and two arrived, so a refused one sends nothing. "point" is the amount
    // per target: the yell to everyone carries 1, though it cost 2.
    ASSERT_EQ(yells.size(), 2u);
    EXPECT_EQ(yells[0].fields->intValue("target"), 1);
    EXPECT_EQ(yells[0].fields->intValue("point"), 3);
    EXPECT_EQ(yells[1].fields->intValue("target"), -1);
    EXPECT_EQ(yells[1].fields->intValue("point"), 1);
}

TEST_F(BattleMessagesTest, PhrasesResurrectionsAndDeath) {
    openSeated();
    deliver(R"({"name":"vorl","by":1,"y":30,"vorl":"がんばろう"})");
    EXPECT_TRUE(panelOfIndex(1)->called("playVorlAnimation"));
    deliver(R"({"name":"resurrecting","by":2,"id":22,"status":"success","vc":{"free_vc":1,"paid_vc":1}})");
    EXPECT_TRUE(panelOfIndex(2)->called("setResurrecting true"));
    EXPECT_EQ(player()->getVirtualCurrency(), 10);  // another player's stones
    // For the local player the free and paid stones are added up and replace the balance: 4 + 3 =
    // 7.
    deliver(R"({"name":"resurrecting","by":0,"id":4101,"status":"success","vc":{"free_vc":4,"paid_vc":3}})");
    EXPECT_EQ(player()->getVirtualCurrency(), 7);
    EXPECT_TRUE(inputEnabled());
    deliver(R"({"name":"resurrecting","by":0,"id":4101,"status":"failed"})");
    EXPECT_FALSE(inputEnabled());
    EXPECT_NE(screen->getGameOverAnimation(), nullptr);
    // The tips screen waits for the game-over animation: it is still absent after 1.9 s and
    // present by 2.4 s.
    testing::runFor(1.9f);
    EXPECT_EQ(dynamic_cast<DungeonTipsLayer*>(shownScreen()), nullptr);
    testing::runFor(0.5f);
    EXPECT_NE(dynamic_cast<DungeonTipsLayer*>(shownScreen()), nullptr);
}

TEST_F(BattleMessagesTest, YouDiedEndsTheGame) {
    openSeated();
    deliver(R"({"name":"youdied"})");
    EXPECT_FALSE(inputEnabled());
    EXPECT_TRUE(screen->getGameOverAnimation()->isPlaying());
}

// One refused entry or reconnect, with the popup texts and the exit expected for it. Title and
// body are compared exactly, so an empty title means an empty label.
struct RefusalCase {
    const char* frame;
    const char* title;
    const char* body;
    const char* exit;  // the stand-in screen's name, or empty for the tips screen
};

// The same status reads differently by "via": -2 is a full battle for a raid but a lack of stamina
// when "via" is absent. An unknown or missing status falls back to a general text. "via" also
// picks the screen to leave for, while a failed reconnect goes to the tips screen.
TEST_F(BattleMessagesTest, ARefusedEntryShowsWhyAndLeavesByTheWayItCame) {
    const std::vector<RefusalCase> cases = {
        {R"({"name":"entry_failed","status":-3,"via":"join_via_room"})", "乱入に失敗しました",
         "ボスバトル中です\nボスバトルは乱入できません", "DungeonBattleSelectLayer"},
        {R"({"name":"entry_failed","status":-4,"via":"join"})", "乱入に失敗しました", "スタミナが足りません",
         "DungeonBattleSelectLayer"},
        {R"({"name":"entry_failed","status":9,"via":"join"})", "乱入に失敗しました", "乱入できませんでした",
         "DungeonBattleSelectLayer"},
        {R"({"name":"entry_failed","status":-3,"via":"join_via_raid"})", "", "バトルが終了しました", "RaidSelect"},
        {R"({"name":"entry_failed","status":-2,"via":"join_via_raid"})", "", "戦闘の参加可能人数が上限に達しています",
         "RaidSelect"},
        {R"({"name":"entry_failed","status":-2})", "", "スタミナが足りません", "DungeonAreaSelectLayer"},
        {R"({"name":"entry_failed","via":"entry"})", "", "戦闘を開始できませんでした", "DungeonAreaSelectLayer"},
        {R"({"name":"reconnect","status":-1})", "復帰に失敗しました", "戦闘がすでに終了しています", ""},
        {R"({"name":"reconnect"})", "復帰に失敗しました", "復帰できませんでした", ""},
    };
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.frame);
        // Each case needs its own battle, because a refusal closes the socket and clears the
        // deadline.
        openBattle();
        deliver(refusal.frame);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->getLocalZOrder(), BattleController::kPopupZOrder);
        EXPECT_EQ(labelOf(popup(), "titleLabel"), refusal.title);
        EXPECT_EQ(labelOf(popup(), "bodyLabel"), refusal.body);
        // Zero means that no deadline is set. The run of 11 s below confirms that the reconnect
        // prompt does not come up over the popup.
        EXPECT_EQ(controller->getSentinelDeadline(), 0u);
        EXPECT_EQ(controller->getWebSocket()->getReadyState(), engine::network::WebSocket::State::CLOSED);
        testing::runFor(11.0f);  // the watchdog stays away from the popup
        EXPECT_FALSE(screen->getReconnectConfirmLayer()->isVisible());
        pressPopup();
        if (refusal.exit[0] == '\0') {
            EXPECT_NE(dynamic_cast<DungeonTipsLayer*>(shownScreen()), nullptr);
        } else {
            EXPECT_EQ(shownStandIn(), refusal.exit);
        }
        closeBattle();
        // A fresh scene removes the screen this case ended on, so the next case cannot find it and
        // pass by mistake.
        scene = QVScene::create();
        director()->replaceScene(scene);
        testing::step();
    }
}

TEST_F(BattleMessagesTest, AReconnectAnswerResynchronisesTheBattle) {
    // Gives kind 5 a rarity that can be recognised later in the list of drops.
    kivtest::changeKind(5, [](kiv::KivMasterData& kind) { kind.rarity = 4; });
    player()->setVirtualCurrency(1);
    openBattle(BattleLayer::ReconnectBattle);
    // Two events of five seconds each keep the record chain running when the reconnect answer
    // comes. The assertion below makes sure of it, since otherwise the later check that the chain
    // is gone would prove nothing.
    deliver(R"({"record":[{"event":"turn_start","interval":5},{"event":"distribute","interval":5}],"duration":10})");
    ASSERT_NE(screen->getActionByTag(controller->getRecordChainTag()), nullptr);
    deliver(R"({"name":"reconnect","status":1,"wait":4,
        "players":[)" + participant(kMyId) + "," + participant(31) + R"(,null,null],
        "enemies":[{"id":5,"index":0,"hp":50,"hp_max":80},{"id":6,"index":1,"hp":0,"hp_max":80}],
        "stage":{"name":"Stage 7","area_name":"Green Hollow 2","wave_num":2,"wave_max":3},
        "vc":{"free_vc":2,"paid_vc":6},
        "rewards":{"coin":300,"material":4,"xp":90,"kivs":[{"id":5},{"id":77},{"name":"no id"}]}})");
    EXPECT_EQ(screen->getActionByTag(controller->getRecordChainTag()), nullptr);
    // The enemy at 0 hit points is still counted, so both entries are kept.
    EXPECT_EQ(controller->getEnemies().size(), 2u);
    EXPECT_EQ(controller->getPlayer(1)->getUserId(), 31);
    EXPECT_EQ(screen->getPlayerIndexFromClientOrder(0), 0);
    // 2 free and 6 paid stones replace the single one set before the battle opened.
    EXPECT_EQ(player()->getVirtualCurrency(), 8);
    BattleMenuLayer* menu = screen->getMenuLayer();
    EXPECT_EQ(labelOf(menu, "waveCountLabel"), "2/3");
    EXPECT_EQ(labelOf(menu, "coinLabel"), "300");
    EXPECT_EQ(labelOf(menu, "materialLabel"), "4");
    EXPECT_EQ(labelOf(menu, "expLabel"), "90");
    // Three kivs came as rewards. The drop list holds just the rarity 4 given to kind 5, while the
    // capsule label below shows 2, the number of entries that have an id.
    EXPECT_EQ(menu->getDrops(), (std::vector<int>{4}));
    EXPECT_EQ(screen->getBattleCount()->getString(), "2/3");
    EXPECT_EQ(screen->getCapsuleLabel()->getString(), "2");
    EXPECT_EQ(labelOf(menu, "stageNameLabel"), "Stage 7");
    EXPECT_TRUE(screen->getReconnectIndicator()->isVisible());
    EXPECT_FALSE(inputEnabled());
    // The answer's "wait" of 4 s plus five seconds: 4000 + 5000 = 9000 ms. Input stays off until a
    // record arrives.
    EXPECT_EQ(controller->getSentinelDeadline(), now() + 9000);

    // The next record hides the indicator and gives touch back.
    deliver(R"({"record":[{"event":"turn_start","interval":1}],"duration":1})");
    EXPECT_FALSE(screen->getReconnectIndicator()->isVisible());
    EXPECT_TRUE(inputEnabled());
    // The masters are static and outlive this test, so the changed kind is removed before another
    // test can see it.
    kiv::KivMasterDataManager::masters.clear();
}

TEST_F(BattleMessagesTest, AReconnectWhileDyingOffersTheContinueInsteadOfTheIndicator) {
    player()->setVirtualCurrency(5);
    openBattle(BattleLayer::ReconnectBattle);
    deliver(R"({"name":"reconnect","status":1,"players":[)" + participant(kMyId, 0, "dying") +
            R"(,null,null,null],"enemies":[]})");
    // The indicator may not have been created at all in this case, so null counts as hidden.
    EXPECT_FALSE(screen->getReconnectIndicator() != nullptr && screen->getReconnectIndicator()->isVisible());
    EXPECT_FALSE(screen->getContinueLayer()->isVisible());
    // The continue offer comes after a delay: hidden right after the answer, it is visible 1.05 s
    // later.
    testing::runFor(1.05f);
    EXPECT_TRUE(screen->getContinueLayer()->isVisible());
    // The label shows the balance before and after paying: 5 stones become 2, so continuing costs
    // 3.
    EXPECT_EQ(labelOf(screen->getContinueLayer(), "vcLabel"), "5個 → 2個");
}

}  // namespace
