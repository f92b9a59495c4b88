/*
 * Drives the screens that follow a dungeon battle, from the tips screen through bonus boxes,
 * earnings and fellows to the raid or the exit layout, against a sandbox server in the same
 * process. Most tests either record an ended battle on the server and let the tips screen collect
 * it, or fill a result by hand and put one screen up directly. They then advance the manual clock,
 * tap real buttons, and compare node state, timings and the requests the server received. The
 * player, the save data and the server's failure switch are shared, so tests arrange or reset what
 * they depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/API/BattleResult.h"
#include "Classes/BattleResult/DungeonBonusRewardNode.h"
#include "Classes/BattleResult/DungeonEarnBonusLayer.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/BattleResult/DungeonFellowNode.h"
#include "Classes/BattleResult/DungeonFellowsLayer.h"
#include "Classes/BattleResult/DungeonLevelUpInfoLayer.h"
#include "Classes/BattleResult/DungeonRaidOccurredLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/BattleResult/ResultExit.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonBoxIsFullLayer.h"
#include "Classes/Dungeon/DungeonSpecialAreaSelectLayer.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Login/ReloginLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/MasterData.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/Scout/ScoutPopupLayer.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Seams.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "tests/sandbox/EarnScreenFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// One id ties the pieces together: the server's record of the battle, the result given to the
// fellows screen and the vote sent from there must all carry it for the server to match them.
constexpr const char* kBattleId = "battle-of-the-test";
constexpr const char* kAreaSelect = "DungeonCCB/DungeonAreaSelectLayer";

// The result screens against the in-process sandbox over HTTPS, as the returning player, on the
// manual clock and with real taps.
class BattleResultScreensTest : public EarnScreenFixture {
protected:
    // The two fixtures derived from this class do not override it, so their tests start signed in
    // as well.
    void SetUp() override { signInAsReturningPlayer(); }

    // The other players of the world, as the battle server seats its bots.
    std::vector<int> botIds() {
        // Collects at most three ids in the order of the world's player list and skips the
        // signed-in player. Callers index the result directly, so the world needs as many other
        // players as the highest index they use.
        std::vector<int> ids;
        for (sandbox::PlayerRecord* other : world.world().players()) {
            if (other->userId != returning().userId && ids.size() < 3) ids.push_back(other->userId);
        }
        return ids;
    }
    // A battle of stage 1 the battle server recorded as ended, its result not yet collected.
    void battleEnded(bool cleared, std::vector<int> drops = {}, std::vector<int> fellows = {}, int stageId = 1) {
        // The pending ids and the stored battle must agree on battle and stage, which is why both
        // are filled from the same arguments. The 120 in the record comes back as the coin of the
        // collected result, which the first-clear test checks. Without a call to this helper the
        // server has nothing to hand out and refuses the request.
        sandbox::PlayerRecord& me = returning();
        me.pendingStageId = stageId;
        me.pendingBattleId = kBattleId;
        me.lastBattle = {kBattleId, stageId, cleared, 120, 40, 7, std::move(drops), std::move(fellows)};
    }
    // A stage the returning player has not cleared yet.
    int unclearedStage() {
        // Walks upward from the first stage id and steps over ids the map does not have. The loop
        // has no upper bound: it ends only because some stage is still uncleared, so a returning
        // player who had cleared them all would make it spin forever.
        const sandbox::AdventureMap& map = world.world().map();
        for (int id = map.firstStageId();; ++id) {
            if (map.findStage(id) != nullptr && returning().clearedStageIds.count(id) == 0) return id;
        }
    }
    // Goes through the normal layout opening and then asks which screen is up, so the result is
    // null if another screen stands there.
    DungeonTipsLayer* openTips() {
        open("DungeonResult/DungeonTipsLayer");
        return shown<DungeonTipsLayer>();
    }
    // Gives null both when no node has that member name and when the node is not a label, since a
    // dynamic_cast of null is null too.
    static engine::Label* label(engine::Node* root, const std::string& member) {
        return dynamic_cast<engine::Label*>(testing::findByMember(root, member));
    }
    // The marker text turns a failed lookup into a readable mismatch in the test output instead of
    // a null dereference.
    static std::string text(engine::Node* root, const std::string& member) {
        engine::Label* found = label(root, member);
        return found != nullptr ? found->getString() : "<none>";
    }
    // Looks at the texts inside each open popup and returns the first popup that contains the
    // given one. The match is not tied to the title label, so the text must not also occur in the
    // body of another open popup.
    static PopupLayer* popupTitled(const std::string& title) {
        for (PopupLayer* popup : testing::findAll<PopupLayer>()) {
            if (testing::findByText(popup, title) != nullptr) return popup;
        }
        return nullptr;
    }
    // Frames run for 0.3 s on each side of the tap. The result only tells whether the button was
    // there and could be tapped; where it led is for the caller to check. The popup must stay
    // alive through the first wait, because it is used after it.
    static bool tapPopupButton(PopupLayer* popup) {
        testing::runFor(0.3f);
        if (popup == nullptr || !tapMember(popup, "button")) return false;
        testing::runFor(0.3f);
        return true;
    }
    // Reads the engine's clock, which the tests move by hand, so the value is frame time and does
    // not grow while a test merely waits for the server.
    static double secondsSince(std::int64_t startMs) {
        return static_cast<double>(engine::clock::nowUnixMs() - startMs) / 1000.0;
    }
    // Takes the first catalogue kind whose master record has the wanted size. Zero means that no
    // kind has it, so callers must rule zero out before using it as a unit id.
    static int unitOfSize(kiv::MonsterSize size, const sandbox::World& world) {
        for (const auto& kind : world.catalog().unitKinds()) {
            if (kiv::KivMasterDataManager::recordOf(kind.id).size == size) return kind.id;
        }
        return 0;
    }
};

// --- The tips screen ----------------------------------------------------------------------------

TEST_F(BattleResultScreensTest, TheTipsScreenMovesOnAtTheThreeSecondPollOrAtTheNextPollAfterALateAnswer) {
    // The two cases lie on either side of the three second poll. At 60 frames a second, 60 frames
    // are 1 s, so that answer waits for the poll; 300 frames are 5 s, so that answer comes after
    // it and is picked up by a later poll.
    struct Case {
        const char* what;
        int framesBeforeTheAnswer;
        double realDelay;  // the server holds its answer this long, longer than those frames take
        bool atTheFirstPoll;
    };
    const std::vector<Case> cases = {
        {"an answer after 1 s", 60, 1.5, true},
        {"an answer after 5 s", 300, 3.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        battleEnded(true);
        // The delay has to be in place before the tips screen opens, because that screen sends its
        // request on its own.
        world.statusSwitch().set("/battle/result", StatusSwitch::slow(c.realDelay));
        open(kAreaSelect);
        const std::int64_t entered = engine::clock::nowUnixMs();
        DungeonTipsLayer* tips = openTips();
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(text(tips, "tipsTitle"), DungeonTipsLayer::kTipTitles[static_cast<std::size_t>(tips->getTipNumber() - 1)]);
        testing::runFrames(c.framesBeforeTheAnswer - 2);
        // Holds only while the real delay outlasts the real time those frames take to run. A much
        // slower machine would need larger delays in the table.
        EXPECT_FALSE(tips->isResponseReceived());
        // The answer lands without frame time passing.
        ASSERT_TRUE(testing::pumpUntil([&] { return tips->isResponseReceived(); }, 10));
        const double answeredAfter = secondsSince(entered);
        ASSERT_EQ(shown<DungeonTipsLayer>(), tips);
        ASSERT_TRUE(testing::runUntil([&] { return shown<DungeonTipsLayer>() == nullptr; }, 5));
        const double movedAfter = secondsSince(entered);
        // An answer after 1 s must not move the screen early: it leaves at 3.0 s, give or take
        // 0.02. An answer after 5 s has missed that moment, so the screen leaves later than the
        // answer but at most 0.12 s later.
        if (c.atTheFirstPoll) {
            EXPECT_NEAR(movedAfter, 3.0, 0.02);
        } else {
            EXPECT_GT(movedAfter, answeredAfter);
            EXPECT_LE(movedAfter - answeredAfter, 0.12);
        }
        // The switch keeps its setting until it is cleared, so the next case starts from a server
        // that answers at once.
        world.statusSwitch().clearAll();
    }
}

// The same stage is played twice. The first collected result makes the server count the stage as
// cleared, so the second one brings no first-clear bonus and the tips screen goes straight to the
// earnings. The stage has to be chosen once, before the first battle, because a second search
// would find a different one.
TEST_F(BattleResultScreensTest, AFirstClearOpensTheBonusBoxesAndAClearAgainTheEarnings) {
    const int stage = unclearedStage();
    battleEnded(true, {}, {}, stage);
    openTips();
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonEarnBonusLayer>() != nullptr; }));
    EXPECT_EQ(shown<DungeonEarnBonusLayer>()->getResult().bonusRewards.size(), 1u);
    battleEnded(true, {}, {}, stage);
    openTips();
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonEarnLayer>() != nullptr; }));
    EXPECT_EQ(shown<DungeonEarnLayer>()->getResult().coin, 120);
    // One move only: the tips screen asked once for each result.
    EXPECT_EQ(requestsTo("/battle/result").size(), 2u);
}

// The completion handler is called directly with a result filled by hand, so no request goes out.
// New units sit at the end of the box: with 40 held and 2 obtained, indexes 39 and 38 are marked.
// With 2 held and 5 obtained the marking has to stop at index 0 and must not run into negative
// indexes.
TEST_F(BattleResultScreensTest, TheUnitsTheBattleAddedAreMarkedNewAtTheEndOfTheBoxAndNoFurther) {
    struct Case {
        const char* what;
        std::size_t held;
        std::size_t obtained;
        std::vector<int> marked;
    };
    const std::vector<Case> cases = {
        {"two of forty", 40, 2, {39, 38}},
        {"more than the box holds", 2, 5, {1, 0}},
    };
    DataManager* data = DataManager::sharedDataManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<kiv::Kiv*> units;
        for (std::size_t i = 0; i < c.held; ++i) units.push_back(kiv::Kiv::createWithExp(1, 0, 1, 0, 1));
        for (kiv::Kiv* unit : units) unit->retain();
        data->getPlayer()->setKivs(units);
        // In the case with forty units index 3 lies inside the box but not in the expected list,
        // so the handler has to drop earlier marks before it sets its own.
        data->setNewKivIndex(3, true);  // an old mark
        DungeonTipsLayer* tips = DungeonTipsLayer::create();
        tips->getRequest()->getResult().obtainedKivs.assign(c.obtained, kiv::RawUnitInfo{1, 0, 1, 0, 1});
        tips->requestCompleted(tips->getRequest(), 1);
        std::vector<int> marked;
        // Scans from the last index down so that the collected order matches the descending order
        // in the table; the vectors are compared element by element.
        for (int index = static_cast<int>(c.held) - 1; index >= 0; --index) {
            if (data->isNewKivIndex(index)) marked.push_back(index);
        }
        EXPECT_EQ(marked, c.marked);
    }
}

TEST_F(BattleResultScreensTest, ARefusalLeadsToTheAreaSelectionWithoutAMessage) {
    // No battle waits for its result: the server answers -1.
    openTips();
    // A refusal is a proper answer from the server, so the screen moves on by itself. That sets it
    // apart from the failures in the next test, which stop it and show a popup.
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonAreaSelectLayer>() != nullptr; }));
    EXPECT_TRUE(testing::findAll<PopupLayer>().empty());
}

// Covers three ways a request can fail: two HTTP error statuses and a reply with status 200 whose
// body cannot be read. In each the screen must stop polling, show one popup found by its tag, and
// leave only when the button is pushed.
TEST_F(BattleResultScreensTest, FailuresShowTheConnectionErrorPopupWhoseButtonLeadsToTheTitleOnce) {
    struct Case {
        const char* what;
        StatusSwitch::Failure failure;
        const char* code;
    };
    const std::vector<Case> cases = {
        {"routed 503", StatusSwitch::status(503), "コード：503-"},
        {"plain 500", StatusSwitch::status(500), "コード：500-"},
        {"broken body", StatusSwitch::brokenBody(), "コード：200-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        battleEnded(true);
        world.statusSwitch().set("/battle/result", c.failure);
        DungeonTipsLayer* tips = openTips();
        ASSERT_TRUE(pumpFrames([&] { return tips->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
        auto* popup = dynamic_cast<PopupLayer*>(tips->getChildByTag(QVLayer::kPopupTagConnectionError));
        EXPECT_NE(testing::findByText(popup, "通信できませんでした"), nullptr);
        bool codeShown = false;
        // The code is searched as a substring because the popup's text goes on after the hyphen.
        // The search covers every node of the popup, so it does not depend on which label holds
        // the code.
        for (engine::Node* node : testing::allNodes(popup)) {
            codeShown = codeShown || node->getTestText().find(c.code) != std::string::npos;
        }
        EXPECT_TRUE(codeShown);
        // The poll has stopped: it never moves on by itself.
        testing::runFor(4);
        EXPECT_EQ(shown<DungeonTipsLayer>(), tips);
        ASSERT_TRUE(tapPopupButton(popup));
        EXPECT_TRUE(shown<OpeningTitleLayer>() != nullptr);
        world.statusSwitch().clearAll();
    }
}

// --- The bonus boxes ----------------------------------------------------------------------------

TEST_F(BattleResultScreensTest, TheBonusBoxesStandAndOpenByTheirNumberAndTheNextButtonFollowsTheLast) {
    // Box i opens at 1.0 + 0.5 i seconds, so three boxes open at 1.0, 1.5 and 2.0. The screen has
    // only three boxes: with four rewards the positions and times stay those of three, and the
    // next button still comes at 3 x 0.5 + 0.5 = 2.0 s.
    struct Case {
        std::size_t rewards;
        std::vector<float> x;
        std::vector<float> opensAt;
        float nextAt;
    };
    const std::vector<Case> cases = {
        {1, {280}, {1.0f}, 1.0f},
        {2, {180, 380}, {1.0f, 1.5f}, 1.5f},
        {3, {120, 280, 440}, {1.0f, 1.5f, 2.0f}, 2.0f},
        {4, {120, 280, 440}, {1.0f, 1.5f, 2.0f}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards);
        HomeApi::BattleResult* request = handMadeResult();
        for (std::size_t i = 0; i < c.rewards; ++i) request->getResult().bonusRewards.push_back({"coin", 0, 0, 500, 0});
        DungeonEarnBonusLayer* screen = DungeonEarnBonusLayer::create(request);
        ASSERT_NE(screen, nullptr);
        kiv::transitionTo(screen);
        testing::step();
        // The start is read after the first step, so the times are counted from a screen that is
        // already running. The tolerance of 0.03 s absorbs a frame or so of difference.
        const std::int64_t start = engine::clock::nowUnixMs();
        std::vector<DungeonBonusRewardNode*> boxes;
        for (const char* name : {"bonusReward1", "bonusReward2", "bonusReward3"}) {
            boxes.push_back(dynamic_cast<DungeonBonusRewardNode*>(testing::findByMember(screen, name)));
        }
        // Checks all three boxes, including those beyond the number of rewards, which must be
        // hidden. Positions are compared for the visible ones only, as the table has no entry for
        // the others.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->isVisible(), i < c.x.size()) << i;
            if (i < c.x.size()) {
                EXPECT_FLOAT_EQ(boxes[i]->getPositionX(), c.x[i]) << i;
            }
        }
        // Each wait starts where the previous one ended, but the times are all measured from the
        // same start, so an error in one opening cannot hide behind the next.
        for (std::size_t i = 0; i < c.opensAt.size(); ++i) {
            ASSERT_TRUE(testing::runUntil([&] { return boxes[i]->isOpen(); }, 3));
            EXPECT_NEAR(secondsSince(start), c.opensAt[i], 0.03) << i;
            EXPECT_EQ(text(boxes[i], "label"), "x500");
        }
        // The next button: n x 0.5 + 0.5 s after the screen entered.
        engine::Node* next = testing::findByMember(screen, "nextButton");
        ASSERT_TRUE(testing::runUntil([&] { return next->isVisible(); }, 3));
        EXPECT_NEAR(secondsSince(start), c.nextAt, 0.03);
    }
}

// Reward entries carry their value in a different field for each kind: a unit uses the id in the
// second field and shows x1, while the material uses the last field and shows x30. A small unit is
// drawn at 0.4 with its effect 10 lower than that of a large unit, which is drawn at 0.35.
TEST_F(BattleResultScreensTest, ABonusUnitStandsBySizeAndTheNextButtonLeadsToTheEarnings) {
    const int small = unitOfSize(kiv::MonsterSize::S, world.world());
    const int large = unitOfSize(kiv::MonsterSize::L, world.world());
    ASSERT_NE(small, 0);
    ASSERT_NE(large, 0);
    HomeApi::BattleResult* request = handMadeResult();
    request->getResult().bonusRewards = {{"kiv", small, 0, 0, 0}, {"kiv", large, 0, 0, 0}, {"material", 0, 0, 0, 30}};
    DungeonEarnBonusLayer* screen = DungeonEarnBonusLayer::create(request);
    kiv::transitionTo(screen);
    testing::step();
    auto* first = dynamic_cast<DungeonBonusRewardNode*>(testing::findByMember(screen, "bonusReward1"));
    auto* second = dynamic_cast<DungeonBonusRewardNode*>(testing::findByMember(screen, "bonusReward2"));
    auto* third = dynamic_cast<DungeonBonusRewardNode*>(testing::findByMember(screen, "bonusReward3"));
    EXPECT_FLOAT_EQ(testing::findByMember(first, "rewardUnit")->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(testing::findByMember(first, "rewardUnitEffect")->getPositionY(),
                    testing::findByMember(second, "rewardUnitEffect")->getPositionY() - 10);
    EXPECT_FLOAT_EQ(testing::findByMember(second, "rewardUnit")->getScale(), 0.35f);
    // With three rewards the last box opens and the next button appears at 2.0 s, so 2.1 s is just
    // enough for the labels and the tap below.
    testing::runFor(2.1f);
    EXPECT_TRUE(testing::findByMember(first, "rewardUnit")->isVisible());
    EXPECT_FALSE(testing::findByMember(first, "rewardItem")->isVisible());
    EXPECT_EQ(text(first, "label"), "x1");
    EXPECT_EQ(text(third, "label"), "x30");
    EXPECT_TRUE(testing::findByMember(third, "rewardItem")->isVisible());
    EXPECT_EQ(text(screen, "areaNameLabel"), "Meadow");
    ASSERT_TRUE(tapMember(screen, "nextButton"));
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonEarnLayer>() != nullptr; }));
    EXPECT_EQ(shown<DungeonEarnLayer>()->getResult().stageName, "Stage 1");
    // The count runs there: without units the next button follows the bar.
    EXPECT_TRUE(testing::runUntil([] { return testing::findByMember(shown<DungeonEarnLayer>(), "nextButton")->isVisible(); }, 2));
}

// --- The earnings -------------------------------------------------------------------------------

class EarnScreenTest : public BattleResultScreensTest {
protected:
    static MainStatusBar* statusBar(engine::Node* screen) {
        return dynamic_cast<MainStatusBar*>(testing::findByMember(screen, "mainStatusBar"));
    }
};

// Starting halfway through level 10 and ending a quarter into level 12 gives three bar segments:
// 50 to 100, 0 to 100 and 0 to 25 percent. A popup closes each of the first two, and the count
// goes on only after its OK button is tapped.
TEST_F(EarnScreenTest, TwoLevelsGainedPlayTwoLevelUpsAndTheLastSegmentEndsAtTheNewLevelsShare) {
    Player* me = DataManager::sharedDataManager()->getPlayer();
    me->setLv(12);
    HomeApi::BattleResult* request = handMadeResult();
    kiv::battle::Result& result = request->getResult();
    result.beforeLv = 10;
    result.afterLv = 12;
    result.beforeXp = Player::requiredExp(10) + (Player::requiredExp(11) - Player::requiredExp(10)) / 2.0;
    // The span of level 12 runs up to the experience required for level 13, which is why the level
    // table below reaches one level past the new one.
    const double span12 = Player::requiredExp(13) - Player::requiredExp(12);
    result.afterXp = Player::requiredExp(12) + span12 / 4;
    result.xp = 300;
    result.coin = 120;
    levelTable(request, 10, 13);
    DungeonEarnLayer* screen = show(request);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen, "expLabel"), "300");
    EXPECT_EQ(text(screen, "coinLabel"), "120");

    ASSERT_TRUE(popupOpens(screen));
    EXPECT_EQ(text(statusBar(screen), "lvLabel"), "11");
    EXPECT_EQ(text(popup(screen), "levelUpDescriptionLabel"), "11");
    // While a level-up popup is open the player must not be able to leave, otherwise the remaining
    // segments would be skipped.
    EXPECT_FALSE(testing::findByMember(screen, "nextButton")->isVisible());
    ASSERT_TRUE(tapOk(screen));
    EXPECT_FALSE(popup(screen)->isVisible());
    ASSERT_TRUE(popupOpens(screen));
    EXPECT_EQ(text(statusBar(screen), "lvLabel"), "12");
    ASSERT_TRUE(tapOk(screen));
    // The third segment: from 0 to a quarter of level 12, then the next button.
    ASSERT_TRUE(testing::runUntil([&] { return testing::findByMember(screen, "nextButton")->isVisible(); }, 2));
    EXPECT_NEAR(screen->getExpBar()->getPercentage(), 25.0, 0.01);
    EXPECT_EQ(screen->getLevelUpCounter(), 2);
    EXPECT_DOUBLE_EQ(me->getXp(), result.afterXp);
}

// At the top there is no next level to measure a share against, so the table holds just that one
// level and the screen shows a full bar and a fixed text instead of the experience gained. The
// three seconds that follow are longer than a normal bar run and show that no popup comes late.
TEST_F(EarnScreenTest, APlayerAtTheHighestLevelSeesLvMaxAndAFullBarWithoutLevelUp) {
    const int top = kiv::MasterData::getMaxPlayerLevel();
    ASSERT_GT(top, 1);
    DataManager::sharedDataManager()->getPlayer()->setLv(top);
    HomeApi::BattleResult* request = handMadeResult();
    request->getResult().beforeLv = top;
    request->getResult().afterLv = top;
    levelTable(request, top, top);
    DungeonEarnLayer* screen = show(request);
    EXPECT_EQ(text(screen, "expLabel"), "Lv.MAX");
    EXPECT_FLOAT_EQ(screen->getExpBar()->getPercentage(), 100.0f);
    // No units, no fellows: the next button at once.
    EXPECT_TRUE(testing::findByMember(screen, "nextButton")->isVisible());
    testing::runFor(3);
    EXPECT_FALSE(popup(screen)->isVisible());
}

TEST_F(EarnScreenTest, AnExperienceSpanOfZeroGivesAFullSegment) {
    HomeApi::BattleResult* request = handMadeResult();
    request->getResult().beforeLv = 5;
    request->getResult().afterLv = 5;
    levelTable(request, 5, 6);
    // Giving both levels the same experience makes the span zero, and a share worked out from it
    // would divide by zero. The screen has to treat such a segment as complete.
    request->getLevelUpInfo()[6].xp = request->getLevelUpInfo()[5].xp;
    DungeonEarnLayer* screen = show(request);
    testing::runFor(0.6f);
    EXPECT_FLOAT_EQ(screen->getExpBar()->getPercentage(), 100.0f);
}

// The order seen, unseen, seen matters: the first unit shows a plain reveal, the second interrupts
// the run with its detail screen, and the third shows that the run goes on after that screen has
// closed.
TEST_F(EarnScreenTest, ObtainedUnitsShowTheirRarityThenARevealWithANewUnitsDetailScreen) {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const auto& kinds = world.world().catalog().unitKinds();
    ASSERT_GE(kinds.size(), 3u);
    const int seen = kinds[0].id;
    const int unseen = kinds[1].id;
    // The known flags live in the shared save data and may hold a value from an earlier test, so
    // both are set explicitly.
    settings->setKnownKivId(seen, true);
    settings->setKnownKivId(unseen, false);
    HomeApi::BattleResult* request = handMadeResult();
    request->getResult().obtainedKivs = {{seen, 0, 1, 0, 1}, {unseen, 0, 1, 0, 1}, {seen, 0, 1, 0, 1}};
    levelTable(request, 0, 1);
    DungeonEarnLayer* screen = show(request);
    auto* first = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "faceIcon1"));
    auto* second = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "faceIcon2"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(testing::findByMember(screen, "faceIcon4")->isVisible());

    // The bar takes 0.5 s; the first unit is revealed 0.5 s after it.
    testing::runFor(0.95f);
    // The first reveal is due at 0.5 + 0.5 = 1.0 s. The checks at 0.95 s and 1.05 s enclose that
    // moment.
    EXPECT_FALSE(first->isEnabled());
    testing::runFor(0.1f);
    EXPECT_TRUE(first->isEnabled());
    // The second has never been seen here: its detail screen opens over the earnings.
    ASSERT_TRUE(testing::runUntil([] { return testing::findAll<MonsterInfoLayer>().size() == 1; }, 3));
    // The unit is recorded as known by the time its detail screen is up, while its button on the
    // earnings screen stays disabled until that screen has been closed.
    EXPECT_TRUE(settings->isKnownKivId(unseen));
    EXPECT_FALSE(second->isEnabled());
    testing::runFor(0.5f);
    testing::back();
    ASSERT_TRUE(testing::runUntil([&] { return shown<DungeonEarnLayer>() == screen && second->isEnabled(); }, 3));
    // The index counts the units revealed so far, so it stands at 2 here and reaches 3, the number
    // of units, when the next button appears.
    EXPECT_EQ(screen->getRevealIndex(), 2);
    ASSERT_TRUE(testing::runUntil([&] { return screen->getRevealIndex() == 3; }, 0.6f));
    EXPECT_TRUE(testing::findByMember(screen, "nextButton")->isVisible());
}

// The index must go on past the eight buttons without looking for a ninth. At half a second for
// the bar and for each unit, ten units take about 5.5 s, inside the limit of 7. The unit is marked
// as known first, as a detail screen would otherwise halt the run.
TEST_F(EarnScreenTest, TenUnitsHaveEightButtonsAndAllAreRevealed) {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const int seen = world.world().catalog().unitKinds().front().id;
    settings->setKnownKivId(seen, true);
    HomeApi::BattleResult* request = handMadeResult();
    request->getResult().obtainedKivs.assign(10, kiv::RawUnitInfo{seen, 0, 1, 0, 1});
    levelTable(request, 0, 1);
    DungeonEarnLayer* screen = show(request);
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(testing::findByMember(screen, "faceIcon" + std::to_string(i))->isVisible()) << i;
    ASSERT_TRUE(testing::runUntil([&] { return screen->getRevealIndex() == 10; }, 7));
    EXPECT_TRUE(testing::findByMember(screen, "nextButton")->isVisible());
    EXPECT_TRUE(dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "faceIcon8"))->isEnabled());
}

TEST_F(EarnScreenTest, ThePopupStacksTheRowsThatApplyFromTheTop) {
    HomeApi::BattleResult* request = handMadeResult();
    levelTable(request, 0, 1);
    DungeonEarnLayer* screen = show(request);
    DungeonLevelUpInfoLayer* info = popup(screen);
    // Rows are placed relative to the description label: the first one 60 below it and each
    // further one 30 lower.
    const float top = label(info, "levelUpDescriptionLabel")->getPositionY() - 60;
    struct Case {
        const char* what;
        LevelInfo previous;
        LevelInfo next;
        bool stamina, deck, stone;
        float staminaY, deckY, stoneY;
    };
    // In these records the first value is the level shown, the third the deck cost, the fourth the
    // stamina limit and the last the stones. In the first case the deck cost stays at 30, so its
    // row is left out and the stone row moves up to the second place, at top - 30.
    const std::vector<Case> cases = {
        {"stamina up, deck equal, a stone", {20, 0, 30, 40, 0}, {21, 0, 30, 41, 1}, true, false, true, top, 0, top - 30},
        {"all three", {20, 0, 30, 40, 0}, {21, 0, 31, 41, 2}, true, true, true, top, top - 30, top - 60},
        {"nothing", {20, 0, 30, 40, 0}, {21, 0, 30, 40, 0}, false, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new level is passed first and the previous one second; swapped, a gain would look
        // like a loss. One popup serves all the cases, so each call must also hide rows that an
        // earlier case had shown.
        info->setLevelInfo(&c.next, &c.previous);
        EXPECT_EQ(text(info, "levelUpDescriptionLabel"), "21");
        const std::pair<const char*, std::pair<bool, float>> rows[] = {
            {"staminaMaxUpLabel", {c.stamina, c.staminaY}}, {"deckCostUpLabel", {c.deck, c.deckY}},
            {"hexStoneLabel", {c.stone, c.stoneY}}};
        for (const auto& [member, expected] : rows) {
            engine::Node* row = testing::findByMember(info, member)->getParent();
            EXPECT_EQ(row->isVisible(), expected.first) << member;
            // The zeros in the table stand for rows that are hidden, and the position of a hidden
            // row is not checked.
            if (expected.first) {
                EXPECT_FLOAT_EQ(row->getPositionY(), expected.second) << member;
                EXPECT_FLOAT_EQ(row->getPositionX(), 30) << member;
            }
        }
    }
    // The last case hides the stamina row and has a limit of 40, yet the label still reads 41 from
    // the case before: the text of a row that does not apply is left as it was.
    EXPECT_EQ(text(info, "staminaMaxUpLabel"), "41");
}

// Each case is checked in two steps: first the exit without a raid, then the same result with a
// raid id set. With a raid the raid screen opens first and keeps the layout that would have been
// next, so the player still gets there afterwards.
TEST_F(EarnScreenTest, TheExitRuleLeadsToEachOfItsLayoutsWithARaidFirst) {
    for (const ExitRuleCase& c : exitRuleCases()) {
        SCOPED_TRACE(c.what);
        kiv::battle::Result result = arrangeExit(c);
        EXPECT_EQ(ResultExit::nextLayout(result), c.next);
        // For the relogin layout only the name is compared here; the raid test at the end of the
        // file opens that screen for real.
        if (std::string(c.next) != "OpeningCCB/ReloginLayer") {
            ResultExit::leave(result);
            testing::step();
            const std::string next = c.next;
            // The first three layouts are recognised by the class of the screen that is up. A
            // layout outside these three goes to the last branch, which checks it by name.
            const bool reached = next == LayoutNames::DungeonBoxIsFullLayer           ? shown<DungeonBoxIsFullLayer>() != nullptr
                                 : next == LayoutNames::DungeonSpecialAreaSelectLayer ? shown<DungeonSpecialAreaSelectLayer>() != nullptr
                                 : next == LayoutNames::DungeonAreaSelectLayer        ? shown<DungeonAreaSelectLayer>() != nullptr
                                                                                      : showsMissingLayout(c.next);
            EXPECT_TRUE(reached) << testing::dumpTree();
        }
        result.raid.id = 1;
        result.raid.name = "Stone Colossus";
        ResultExit::leave(result);
        testing::step();
        auto* raid = shown<DungeonRaidOccurredLayer>();
        ASSERT_NE(raid, nullptr);
        EXPECT_EQ(raid->getNext(), c.next);
    }
    // This flag sits in shared save data and would affect the exit in later tests if it stayed
    // set.
    kiv::SaveDataManager::getInstance()->setNeedsLogin(false);
}

// A result can have both fellows and a raid. The next button of the earnings then opens the
// fellows, and the raid waits until their next button is tapped, so the result has to travel along
// from screen to screen with its battle id.
TEST_F(EarnScreenTest, WithAFellowTheFellowsComeFirstAndTheRaidFollowsFromThere) {
    HomeApi::BattleResult* request = handMadeResult();
    levelTable(request, 0, 1);
    request->getResult().raid.id = 1;
    request->getResult().battleId = kBattleId;
    kiv::Fellow fellow;
    fellow.userId = botIds().front();
    fellow.name = "Fellow";
    fellow.deckKivs = {{1, 5, 1, 0, 1}};
    request->getFellows() = {fellow};
    DataManager::sharedDataManager()->getPlayer()->setBoxSize(100);
    DungeonEarnLayer* screen = show(request);
    ASSERT_TRUE(testing::runUntil([&] { return testing::findByMember(screen, "nextButton")->isVisible(); }, 2));
    ASSERT_TRUE(tapMember(screen, "nextButton"));
    ASSERT_TRUE(testing::runUntil([] { return shown<DungeonFellowsLayer>() != nullptr; }, 2));
    EXPECT_EQ(shown<DungeonFellowsLayer>()->getBattleId(), kBattleId);
    ASSERT_TRUE(tapMember(shown<DungeonFellowsLayer>(), "nextButton"));
    ASSERT_TRUE(testing::runUntil([] { return shown<DungeonRaidOccurredLayer>() != nullptr; }, 2));
}

// --- The fellows -------------------------------------------------------------------------------

class FellowsScreenTest : public BattleResultScreensTest {
protected:
    // The fixed values here, such as level 7, power 1234, the guild name and a first deck unit of
    // kind 1 at level 5, are what the tests below compare with. A friend status of 1 makes the
    // fellow a guild mate on the screen, 0 does not.
    kiv::Fellow fellowOf(int userId, int friendStatus = 0, bool scouted = false) {
        const sandbox::PlayerRecord* record = world.world().findPlayer(userId);
        kiv::Fellow fellow;
        fellow.userId = userId;
        fellow.name = record != nullptr ? record->name : "someone";
        fellow.lv = 7;
        fellow.power = 1234;
        fellow.teamName = "Their guild";
        fellow.friendStatus = friendStatus;
        fellow.scouted = scouted;
        fellow.deckKivs = {{1, 5, 1, 0, 1}, {2, 3, 1, 0, 1}};
        return fellow;
    }
    // The result and the fellows are set before the screen goes up. Within this fixture the name
    // hides the helper that takes a request and shows the earnings. The 10 friend points are the
    // figure the label test expects.
    DungeonFellowsLayer* show(const std::vector<kiv::Fellow>& fellows) {
        auto* screen = dynamic_cast<DungeonFellowsLayer*>(kiv::createNodeFromCCB("DungeonResult/DungeonFellowsLayer"));
        if (screen == nullptr) return nullptr;
        kiv::battle::Result result;
        result.battleId = kBattleId;
        result.friendPoint = 10;
        screen->setResult(result);
        screen->setFellows(fellows);
        kiv::transitionTo(screen);
        testing::step();
        return screen;
    }
    // The returning player leads a guild of its own, as the login tells the client.
    void leadAGuild() {
        // The guild is created on the server first and reaches the client only through the login
        // that follows. The helper returns nothing because an ASSERT macro leaves the function it
        // stands in and so needs a void one.
        world.world().createGuild(returning(), "Our guild", engine::clock::nowUnixSeconds());
        auto* login = make<HomeApi::Login>();
        ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
        ASSERT_TRUE(DataManager::sharedDataManager()->getPlayer()->team->isLeader());
    }
    static engine::MenuItemImage* button(DungeonFellowNode* row, const std::string& member) {
        return dynamic_cast<engine::MenuItemImage*>(testing::findByMember(row, member));
    }
};

TEST_F(FellowsScreenTest, RowsShowTheFellowsWithTheGuildMatesFrameAndNoScoutForANonLeader) {
    // Emptying the team makes the player no leader of a guild, which is what hides the scout
    // buttons in the rows.
    DataManager::sharedDataManager()->getPlayer()->team->resetData();
    const std::vector<int> bots = botIds();
    DungeonFellowsLayer* screen = show({fellowOf(bots[0], 1), fellowOf(bots[1])});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getRow(0)->isVisible());
    EXPECT_TRUE(screen->getRow(1)->isVisible());
    EXPECT_FALSE(screen->getRow(2)->isVisible());
    EXPECT_EQ(text(screen->getRow(0), "nameLabel"), world.world().findPlayer(bots[0])->name);
    EXPECT_EQ(text(screen->getRow(0), "lvLabel"), "7");
    EXPECT_EQ(text(screen->getRow(0), "powerLabel"), "1234");
    EXPECT_TRUE(testing::findByMember(screen->getRow(0), "teamIcon")->isVisible());
    EXPECT_FALSE(testing::findByMember(screen->getRow(1), "teamIcon")->isVisible());
    for (std::size_t row = 0; row < 2; ++row) {
        EXPECT_EQ(screen->getRow(row)->getScoutButtonStatus(), DungeonFellowNode::Hidden) << row;
        EXPECT_FALSE(button(screen->getRow(row), "scoutButton")->isVisible()) << row;
    }
    // One guild mate among the fellows is enough for the guild frame; the other frame is then
    // hidden, as the two exclude each other.
    EXPECT_TRUE(testing::findByMember(screen, "friendPointFrameWithGuild")->isVisible());
    EXPECT_FALSE(testing::findByMember(screen, "friendPointFrame")->isVisible());
    EXPECT_EQ(text(screen, "friendPointLabel"), "10");
}

TEST_F(FellowsScreenTest, ALeadersScoutButtonsFollowTheGuildsRoomAndTheScoutedState) {
    leadAGuild();
    Team& guild = *DataManager::sharedDataManager()->getPlayer()->team;
    const std::vector<int> bots = botIds();
    struct Case {
        const char* what;
        bool full;
        DungeonFellowNode::ScoutButtonStatus first;
    };
    for (const Case& c : {Case{"room left", false, DungeonFellowNode::Enabled},
                          Case{"full", true, DungeonFellowNode::EnabledFull}}) {
        SCOPED_TRACE(c.what);
        // Setting the limit to the current number of members makes the guild full without adding
        // anyone. The button of a fellow not yet scouted stays visible and can be pushed even
        // then; only its status differs. A scouted fellow keeps a disabled button in both cases.
        guild.setMaxMemberCount(c.full ? guild.getMemberCount() : guild.getMemberCount() + 10);
        DungeonFellowsLayer* screen = show({fellowOf(bots[0]), fellowOf(bots[1], 0, true), fellowOf(bots[2])});
        EXPECT_EQ(screen->getRow(0)->getScoutButtonStatus(), c.first);
        EXPECT_TRUE(button(screen->getRow(0), "scoutButton")->isVisible());
        EXPECT_TRUE(button(screen->getRow(0), "scoutButton")->isEnabled());
        EXPECT_EQ(screen->getRow(1)->getScoutButtonStatus(), DungeonFellowNode::Scouted);
        EXPECT_FALSE(button(screen->getRow(1), "scoutButton")->isEnabled());
        EXPECT_TRUE(testing::findByMember(screen, "friendPointFrame")->isVisible());
    }
}

TEST_F(FellowsScreenTest, AnMvpVoteIsAcceptedOnceThenRefusedAndAFailureGivesTouchBack) {
    const std::vector<int> bots = botIds();
    // The server accepts a vote only for a battle whose result has been collected, so the record
    // goes into that slot, with the same battle id and with the fellows as its members.
    returning().resultedBattle = {kBattleId, 1, true, 0, 0, 0, {}, bots};
    const int pointsBefore = world.world().findPlayer(bots[0])->friendPoint;
    DungeonFellowsLayer* screen = show({fellowOf(bots[0]), fellowOf(bots[1]), fellowOf(bots[2])});
    testing::tap(centre(button(screen->getRow(0), "mvpButton")));
    testing::step();
    // Touch is locked while the vote is on its way. Every outcome below, whether accepted, refused
    // or failed, has to give it back, or the player would be stuck on this screen.
    EXPECT_FALSE(inputEnabled());
    ASSERT_TRUE(pumpFrames([] { return popupTitled("MVP") != nullptr; }));
    EXPECT_TRUE(inputEnabled());
    EXPECT_NE(testing::findByText(popupTitled("MVP"), "MVPをえらびました！"), nullptr);
    // One accepted vote disables the buttons of all the rows, not just the one that was tapped.
    for (std::size_t row = 0; row < 3; ++row) EXPECT_FALSE(button(screen->getRow(row), "mvpButton")->isEnabled()) << row;
    EXPECT_EQ(world.world().findPlayer(bots[0])->friendPoint, pointsBefore + 10);
    ASSERT_TRUE(tapPopupButton(popupTitled("MVP")));

    // One vote per battle rests on the disabled buttons; the server refuses a second one.
    screen->onMVPButtonPushed(1);
    // A refusal shows the server's own code, here -1, while a failed request further down shows
    // the HTTP status, 500, in the same popup.
    ASSERT_TRUE(pumpFrames([] { return popupTitled("エラー") != nullptr; }));
    EXPECT_NE(testing::findByText(popupTitled("エラー"), "エラー -1"), nullptr);
    EXPECT_TRUE(inputEnabled());
    ASSERT_TRUE(tapPopupButton(popupTitled("エラー")));

    world.statusSwitch().set("/battle/mvp", StatusSwitch::status(500));
    screen->onMVPButtonPushed(2);
    ASSERT_TRUE(pumpFrames([] { return popupTitled("エラー") != nullptr; }));
    EXPECT_NE(testing::findByText(popupTitled("エラー"), "エラー 500"), nullptr);
    EXPECT_TRUE(inputEnabled());
    // The screen may have no indicator at all or one that has stopped; both mean that nothing is
    // still turning.
    EXPECT_EQ(screen->getActivityIndicator() == nullptr || !screen->getActivityIndicator()->isRunning(), true);
    // The accepted, the refused and the failed vote each reached the server exactly once, so a
    // failure is not sent again automatically.
    EXPECT_EQ(requestsTo("/battle/mvp").size(), 3u);
    EXPECT_EQ(requestsTo("/battle/mvp").front()->stringValue("battle_id"), kBattleId);
}

// Follows one offer from the row through the confirm and result popups to the server and back in a
// later result, so both the row's own state and the server's memory are checked.
TEST_F(FellowsScreenTest, AScoutOfferFromARowTurnsItsButtonToScoutedAndTheNextResultSaysSo) {
    leadAGuild();
    // Two fellows of other guilds: the server takes an offer to a player who has a guild too.
    const std::vector<int> fellows = {botIds()[0], botIds()[1]};
    ASSERT_NE(world.world().findPlayer(fellows[0])->teamId, 0);
    DungeonFellowsLayer* screen = show({fellowOf(fellows[0]), fellowOf(fellows[1])});
    ASSERT_EQ(screen->getRow(0)->getScoutButtonStatus(), DungeonFellowNode::Enabled);
    testing::tap(centre(button(screen->getRow(0), "scoutButton")));
    testing::runFor(0.25f);
    auto popups = testing::findAll<ScoutPopupLayer>(screen);
    ASSERT_EQ(popups.size(), 1u) << testing::dumpTree();
    ScoutPopupLayer* popup = popups.front();
    EXPECT_EQ(text(popup, "confirmHeadingName"), world.world().findPlayer(fellows[0])->name);
    EXPECT_EQ(popup->getPlayer()->getPlayerId(), fellows[0]);
    testing::tap(centre(testing::findByName(popup, "confirmOkButton")));
    ASSERT_TRUE(pumpFrames([&] { return testing::findByMember(popup, "resultPopup")->isVisible(); }));
    // The server has accepted the offer at this point, but the row changes only when the result
    // popup is closed with its OK button.
    EXPECT_EQ(screen->getRow(0)->getScoutButtonStatus(), DungeonFellowNode::Enabled);
    testing::runFor(0.25f);
    testing::tap(centre(testing::findByName(popup, "resultOkButton")));
    testing::runFor(0.3f);
    EXPECT_TRUE(testing::findAll<ScoutPopupLayer>().empty());
    EXPECT_EQ(screen->getRow(0)->getScoutButtonStatus(), DungeonFellowNode::Scouted);
    EXPECT_FALSE(button(screen->getRow(0), "scoutButton")->isEnabled());
    // Only the row the offer came from changes; the other fellow can still be scouted.
    EXPECT_EQ(screen->getRow(1)->getScoutButtonStatus(), DungeonFellowNode::Enabled);

    // The server remembers the offer: the next result with these fellows marks the first scouted.
    battleEnded(true, {}, {fellows[0], fellows[1]});
    auto* result = make<HomeApi::BattleResult>();
    ASSERT_EQ(exchange([&] { result->sendRequest(nullptr, true, true); }), completedOne);
    ASSERT_EQ(result->getFellows().size(), 2u);
    EXPECT_TRUE(result->getFellows()[0].scouted);
    EXPECT_FALSE(result->getFellows()[1].scouted);
    EXPECT_EQ(show(result->getFellows())->getRow(0)->getScoutButtonStatus(), DungeonFellowNode::Scouted);
}

// The scout popup works with a player, so the fellow is turned into one: its deck units become the
// player's units in the same order, and the avatar is 1, the kind of the first of them.
TEST_F(FellowsScreenTest, TheFellowBecomesAPlayerWithItsDeckForTheScoutOffer) {
    kiv::Fellow fellow = fellowOf(botIds()[0]);
    fellow.comment = "hello";
    fellow.profileTeamScale = 2;
    fellow.lastPlayAt = 1700000000;
    Player* player = DungeonFellowsLayer::playerFromFellow(fellow);
    EXPECT_EQ(player->getName(), fellow.name);
    EXPECT_EQ(player->getPlayerId(), fellow.userId);
    EXPECT_EQ(player->getLv(), 7);
    ASSERT_EQ(player->getKivs().size(), 2u);
    EXPECT_EQ(player->getKivs()[0]->getLvStringWithOutLv(), "5");
    EXPECT_EQ(player->getAvatarKivId(), 1);
    // The deck is the plain row of indexes 0 to 5 although this fellow brought only two units, so
    // indexes 2 to 5 have no unit behind them.
    EXPECT_EQ(player->getDeckAtIndex(0), (Player::Deck{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(player->getCurrentDeckIndex(), 0);
    EXPECT_EQ(player->getComment(), "hello");
    EXPECT_EQ(player->getProfileTeamScale(), 2);
    EXPECT_EQ(player->team->name, "Their guild");
}

// --- The raid -----------------------------------------------------------------------------------

TEST_F(BattleResultScreensTest, TheRaidShowsItsExpiryInLocalTimeAndItsButtonsLeadOn) {
    // Fixes the zone for the expiry label; without it the expected text would depend on where the
    // test runs.
    testing::setUtcOffset(9 * 3600);
    kiv::battle::Result result;
    result.raid.id = 1;
    result.raid.name = "Stone Colossus";
    result.raid.boss = 12;
    result.raidBattle.expireAt = 1804152600;  // 09:30 UTC on 4 March 2027: 18:30 at UTC+9
    struct Case {
        const char* what;
        bool entry;
        int boxSize;
        std::function<bool()> arrived;
    };
    // A box size of 100 leaves room, so the entry button opens the raid selection, and the case
    // counts as arrived only once touch is enabled again. With a size of 1 the box counts as full
    // and the same button leads to the full-box screen instead.
    const std::vector<Case> cases = {
        {"the raid", true, 100, [] { return showsLayout("Raid/RaidSelect") && inputEnabled(); }},
        {"a full box", true, 1, [] { return shown<DungeonBoxIsFullLayer>() != nullptr; }},
        {"next", false, 100, [] { return shown<ReloginLayer>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager::sharedDataManager()->getPlayer()->setBoxSize(c.boxSize);
        // The first argument is the layout behind the next button. The relogin layout serves as
        // the destination here, so arriving there shows that the name given at creation was kept
        // and used.
        DungeonRaidOccurredLayer* screen = DungeonRaidOccurredLayer::create("OpeningCCB/ReloginLayer", result);
        ASSERT_NE(screen, nullptr);
        kiv::transitionTo(screen);
        testing::step();
        EXPECT_EQ(text(screen, "raidNameLabel"), "Stone Colossus");
        EXPECT_EQ(text(screen, "expireLabel"), "03/04 18:30 まで！");
        engine::Node* pushed = testing::findByName(screen, c.entry ? "raidEntryButton" : "nextButton");
        ASSERT_NE(pushed, nullptr);
        testing::tap(centre(pushed));
        ASSERT_TRUE(testing::runUntil(c.arrived, 2)) << testing::dumpTree();
    }
}

}  // namespace
