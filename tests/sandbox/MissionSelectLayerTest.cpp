/*
 * Follows missions from the sandbox's records through the list request to the rows on screen, and
 * back through taps to rewards, challenges, filters and error popups. Two sets of data are
 * involved: the server's MissionRecord objects and the client's Mission copies that the screen
 * shows. An open screen keeps its copies, so a test can change a record afterwards to make the two
 * disagree. The shown list runs from the bottom up, which puts its last mission in the highest
 * row. The two tests without the fixture check the ordering and the progress percentage as plain
 * functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Chat/ChatBar.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonBoxIsFullLayer.h"
#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "Classes/Dungeon/DungeonMenuLayer.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Mission.h"
#include "Classes/Mission/MissionCellNode.h"
#include "Classes/Mission/MissionSelectLayer.h"
#include "Classes/Mission/MissionTableView.h"
#include "Classes/MissionCompletePopup.h"
#include "Classes/OpenAllConfirmPopupLayer.h"
#include "Classes/OpenAllResultPopupLayer.h"
#include "Classes/Player.h"
#include "Classes/QVPicker.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/LayerColor.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/TouchableNames.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// Used to pick the request for receiving several rewards out of the recorded ones, in order to
// read the ids it carried.
constexpr const char* kOpenAllPath = "/mission/reward/receive_multi";

// The mission list as the returning player (a stage mission in progress, a login mission in
// progress and a chat mission whose reward waits), against the in-process sandbox, on the manual
// clock and with real taps.
class MissionSelectLayerTest : public UnitScreensFixture {
protected:
    // Signing in has to come first, because the lines after it undo what that login counted for
    // mission 2.
    void SetUp() override {
        signInAsReturningPlayer();
        // The day's first login counts for the login mission; here it is still to come.
        worldMission(2)->status = sandbox::MissionRecord::kInProgress;
        worldMission(2)->progress = 0;
    }

    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

    // Adds a mission to the server's records only; a screen shows it after its next list request.
    // The status is taken as given and not checked against progress and threshold. Each mission
    // pays 10 coins and 1 stone, which the sums in the tests rely on. Use the returned reference
    // before adding another mission, since growing the list may move its elements.
    sandbox::MissionRecord& addMission(int id, const std::string& kind, int status, int progress = 0, int threshold = 3) {
        sandbox::MissionRecord mission;
        mission.id = id;
        mission.kind = kind;
        mission.description = kind + " " + std::to_string(id);
        mission.status = status;
        mission.progress = progress;
        mission.threshold = threshold;
        mission.coin = 10;
        mission.vc = 1;
        // Both of these kinds need a stage to lead to, and both get the first one on the map.
        if (kind == "stage" || kind == "each_stage_clear_count") mission.stageId = world.world().map().firstStageId();
        returning().missions.push_back(mission);
        return returning().missions.back();
    }
    // Null when the server has no such mission. SetUp relies on mission 2 being there, while the
    // refusal test uses the null to see that mission 3 has been erased.
    sandbox::MissionRecord* worldMission(int id) {
        for (sandbox::MissionRecord& mission : returning().missions) {
            if (mission.id == id) return &mission;
        }
        return nullptr;
    }

    // The screen once its list has come and its input is on again.
    MissionSelectLayer* openList() {
        open(LayoutNames::MissionSelectLayer);
        MissionSelectLayer* screen = nullptr;
        // The screen is looked up again on every frame, as the one showing at first may be the
        // screen being left. A list still loading has an activity indicator and input switched
        // off, so a tap sent earlier could be lost.
        pumpFrames([&] {
            screen = shown<MissionSelectLayer>();
            return screen != nullptr && screen->getActivityIndicator() == nullptr && inputEnabled() &&
                   !requestsTo("/mission/list").empty();
        });
        testing::runFor(0.3f);
        // Null if the screen never appeared; the callers assert on it.
        return screen;
    }

    // Keeps the order of the list, which for shown missions means from the lowest row to the
    // highest.
    static std::vector<int> ids(const std::vector<Mission>& missions) {
        std::vector<int> out;
        for (const Mission& mission : missions) out.push_back(mission.id);
        return out;
    }
    // The row showing the mission, or null.
    static MissionCellNode* row(MissionSelectLayer* screen, int missionId) {
        // Hidden cells and cells with a negative index are passed over, since a table can keep
        // unused cells that still hold an earlier mission. A mission scrolled out of view may have
        // no cell at all, which is why tapRow scrolls first.
        for (MissionCellNode* cell : testing::findAll<MissionCellNode>(screen)) {
            if (cell->isVisible() && cell->getIdx() >= 0 && cell->getMission().id == missionId) return cell;
        }
        return nullptr;
    }
    // Taps the mission's row button, scrolling the row into view first.
    static bool tapRow(MissionSelectLayer* screen, int missionId) {
        // False when the mission is not in the list or its row has no button, so that a test stops
        // at its own assertion.
        const std::vector<Mission>& shownMissions = screen->getShownMissions();
        const auto at = std::find_if(shownMissions.begin(), shownMissions.end(),
                                     [&](const Mission& mission) { return mission.id == missionId; });
        if (at == shownMissions.end()) return false;
        MissionTableView* table = screen->getTableView();
        // Rows are stacked from the bottom, so the index times the cell height is the row's lower
        // edge. For index 3 the container is moved down by three cell heights, which brings that
        // row to the bottom of the view; index 0 needs no move.
        const float rowY = MissionSelectLayer::kCellHeight * static_cast<float>(at - shownMissions.begin());
        table->setContentOffset(engine::Vec2(0, std::min(0.0f, -rowY)));
        // The table gets a frame to place its cells for the new offset before the row is looked
        // up.
        testing::step();
        MissionCellNode* cell = row(screen, missionId);
        if (cell == nullptr || cell->getButton() == nullptr) return false;
        testing::tap(centre(cell->getButton()));
        testing::step();
        return true;
    }
    static std::string text(engine::Node* root, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
        return label != nullptr ? label->getString() : "<none>";
    }
    // A missing node counts as not visible. An expectation that something is hidden therefore also
    // holds when no node has that name.
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
    // Null while the popup is not there, so it can serve as a condition to pump on.
    static PopupLayer* connectionErrorPopup() {
        auto* screen = dynamic_cast<QVLayer*>(shownScreen());
        return screen != nullptr ? dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagConnectionError))
                                 : nullptr;
    }
    // Keeps the order in which the ids were sent; a body without the list gives an empty result.
    static std::vector<int> idsSent(engine::Dictionary* body) {
        std::vector<int> sent;
        const engine::Array* list = body->getArray("mission_ids");
        for (std::size_t i = 0; list != nullptr && i < list->count(); ++i) sent.push_back(list->getNumber(i)->intValue());
        return sent;
    }
};

// Fields other than these three stay at their defaults, so tests that need progress or a threshold
// set them afterwards.
Mission missionOf(int id, Mission::kMissionType kind, Mission::kMissionStatus status) {
    Mission mission;
    mission.id = id;
    mission.kind = kind;
    mission.status = status;
    return mission;
}

// Coming first here means a lower row on screen, so the receivable missions, sorted last, end up
// at the top. Stage missions are put behind other kinds only while in progress: stage mission 9
// comes after level mission 2 then, but before it when both are receivable, where the id alone
// decides.
TEST(MissionOrderTest, DoneThenInProgressWithStagesLastThenReceivableEachByHighestId) {
    struct Case {
        const char* what;
        Mission a;
        Mission b;
        bool aFirst;
    };
    const std::vector<Case> cases = {
        {"done before in progress", missionOf(1, Mission::kMissionTypeLevel, Mission::kMissionStatusReceived),
         missionOf(9, Mission::kMissionTypeLevel, Mission::kMissionStatusInProgress), true},
        {"in progress before receivable", missionOf(1, Mission::kMissionTypeLevel, Mission::kMissionStatusInProgress),
         missionOf(9, Mission::kMissionTypeLevel, Mission::kMissionStatusUnreceived), true},
        {"a stage mission with a higher id after a level mission", missionOf(9, Mission::kMissionTypeStage, Mission::kMissionStatusInProgress),
         missionOf(2, Mission::kMissionTypeLevel, Mission::kMissionStatusInProgress), false},
        {"two receivable stage missions by id", missionOf(9, Mission::kMissionTypeStage, Mission::kMissionStatusUnreceived),
         missionOf(2, Mission::kMissionTypeLevel, Mission::kMissionStatusUnreceived), true},
        {"the same status and kind by id", missionOf(3, Mission::kMissionTypeChat, Mission::kMissionStatusInProgress),
         missionOf(4, Mission::kMissionTypeChat, Mission::kMissionStatusInProgress), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MissionSelectLayer::showsBefore(c.a, c.b), c.aFirst) << c.what;
        // The pair is also compared the other way round, because a sort needs exactly one of two
        // different missions to come first.
        EXPECT_EQ(MissionSelectLayer::showsBefore(c.b, c.a), !c.aFirst) << c.what;
    }
}

TEST(MissionProgressTest, TheBarFollowsTheProgressAndIsFullWhenDoneOrWithoutAGoal) {
    struct Case {
        int progress;
        int threshold;
        Mission::kMissionStatus status;
        int percent;
    };
    // The percentage is cut to a whole number, so 1 of 3 gives 33. A received mission shows 100
    // even at 1 of 3, and a threshold of zero or less also gives 100, which leaves no division by
    // zero.
    for (const Case& c : std::vector<Case>{{1, 3, Mission::kMissionStatusInProgress, 33},
                                           {0, 5, Mission::kMissionStatusInProgress, 0},
                                           {3, 3, Mission::kMissionStatusUnreceived, 100},
                                           {1, 3, Mission::kMissionStatusReceived, 100},
                                           {0, 0, Mission::kMissionStatusInProgress, 100},
                                           {2, -4, Mission::kMissionStatusInProgress, 100}}) {
        Mission mission = missionOf(1, Mission::kMissionTypeLevel, c.status);
        mission.userProgress = c.progress;
        mission.threshold = c.threshold;
        EXPECT_EQ(MissionCellNode::progressPercent(mission), c.percent) << c.progress << "/" << c.threshold;
    }
}

TEST_F(MissionSelectLayerTest, TheRowsShowReceivableMissionsAtTheTopAndEveryTouchableNodeIsNamed) {
    addMission(20, "level", sandbox::MissionRecord::kInProgress, 1, 3);
    addMission(21, "level", sandbox::MissionRecord::kReceived, 3, 3);
    MissionSelectLayer* screen = openList();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    // Done rows are not shown; the receivable chat mission is the highest row.
    EXPECT_EQ(ids(screen->getShownMissions()), (std::vector<int>{20, 2, 1, 3}));
    ASSERT_NE(row(screen, 3), nullptr);
    ASSERT_NE(row(screen, 1), nullptr);
    EXPECT_GT(centre(row(screen, 3)).y, centre(row(screen, 1)).y);
    // The total counts the hidden done mission as well: 1, 2, 3, 20 and 21 make five. Achieved are
    // 21, already received, and 3, whose reward still waits.
    EXPECT_EQ(text(screen, "achievedNumberLabel"), "2/5");

    MissionCellNode* level = row(screen, 20);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(text(level, "progressLabel"), "1/3");
    // One of three steps, cut to 33.
    EXPECT_FLOAT_EQ(level->getProgressBar()->getPercentage(), 33);
    EXPECT_TRUE(visible(level, "progressLabel"));
    MissionCellNode* stage = row(screen, 1);
    EXPECT_TRUE(visible(stage, "newIcon")) << "an unread stage mission";
    EXPECT_FALSE(visible(stage, "progressBase"));
    const sandbox::AdventureMap::Stage* cleared = world.world().map().findStage(world.world().map().firstStageId());
    EXPECT_EQ(text(stage, "label"), stage->getMission().stage.areaName + " / " + cleared->name + "をクリア");
    EXPECT_FALSE(row(screen, 2)->getButton()->isVisible()) << "a login mission has no challenge";
    EXPECT_TRUE(visible(row(screen, 3), "rewardedSeal"));
    EXPECT_FALSE(visible(screen, "openAllButton")) << "one receivable mission";
    EXPECT_EQ(kivtest::unnamedTouchables(screen), std::vector<std::string>{});
}

TEST_F(MissionSelectLayerTest, TwoReceivableMissionsShowTheOpenAllButtonAndTheListAreaShrinksBelowIt) {
    MissionSelectLayer* one = openList();
    ASSERT_NE(one, nullptr);
    // Read now, as the second openList replaces this screen.
    const float fullHeight = one->getTableView()->getViewSize().height;
    // Together with mission 3 this makes two receivable missions, the number from which the button
    // is offered.
    addMission(30, "level", sandbox::MissionRecord::kRewardWaiting, 3, 3);
    MissionSelectLayer* two = openList();
    ASSERT_NE(two, nullptr);
    ASSERT_NE(two, one);
    EXPECT_TRUE(visible(two, "openAllButton"));
    EXPECT_LT(two->getTableView()->getViewSize().height, fullHeight);
    engine::Node* openAll = testing::findByMember(two, "openAllButton");
    engine::Node* list = testing::findByMember(two, "scrollBackgroundNode");
    // The upper edge of the list area ends 10 below the button: with the area at 100 and 600 high,
    // the button stands at 710.
    EXPECT_FLOAT_EQ(list->getPositionY() + list->getContentSize().height + 10, openAll->getPositionY());
}

TEST_F(MissionSelectLayerTest, ReceivingOneShowsItsRewardReachesTheWorldAndTheListIsRebuiltOnClose) {
    const int stonesBefore = returning().vc();
    const int coinBefore = returning().coin;
    MissionSelectLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapRow(screen, 3));
    // The popup belongs to the screen from the start and is merely hidden, so it can be fetched
    // right after the tap; the wait is for it to become visible.
    auto* popup = dynamic_cast<MissionCompletePopup*>(testing::findByMember(screen, "completePopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(pumpFrames([&] { return popup->isVisible() && screen->getActivityIndicator() == nullptr; }));
    EXPECT_EQ(worldMission(3)->status, sandbox::MissionRecord::kReceived);
    // Mission 3 pays 300 coins and no stones. The record is checked first and the client's player
    // against it afterwards, so both sides must agree.
    EXPECT_EQ(returning().coin, coinBefore + 300);
    EXPECT_EQ(returning().vc(), stonesBefore);
    EXPECT_EQ(player()->getCoin(), returning().coin);
    EXPECT_EQ(text(popup, "missionLabel"), worldMission(3)->description);
    // Until the popup closes the rows stand as they were, on their own copies.
    EXPECT_EQ(ids(screen->getShownMissions()), (std::vector<int>{2, 1, 3}));
    testing::runFor(0.5f);
    ASSERT_TRUE(press(popup, "resultOkButton"));
    testing::runFor(0.5f);
    // Closing the popup rebuilds the list, and the mission just received drops out of it.
    EXPECT_EQ(ids(screen->getShownMissions()), (std::vector<int>{2, 1}));
    // Mission 3 is the one achieved among the three; it counted as such while its reward was
    // waiting, too.
    EXPECT_EQ(text(screen, "achievedNumberLabel"), "1/3");
}

TEST_F(MissionSelectLayerTest, TheSandboxsRefusalsOfARewardAreToldWithTheRewardText) {
    struct Case {
        const char* what;
        std::function<void()> refuse;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"already received elsewhere", [this] { worldMission(3)->status = sandbox::MissionRecord::kReceived; },
         "受け取り条件未達成のため、\n"},
        {"gone from the server",
         [this] {
             auto& missions = returning().missions;
             // The mission goes from the server only; the open screen still has its row, which
             // makes the tap possible.
             missions.erase(std::remove_if(missions.begin(), missions.end(),
                                           [](const sandbox::MissionRecord& mission) { return mission.id == 3; }),
                            missions.end());
         },
         "存在しないミッションのため、\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionSelectLayer* screen = openList();
        ASSERT_NE(screen, nullptr);
        // Taken from the row while it is there, because the refusal's text names the reward
        // between the reason and the failure line.
        const std::string reward = row(screen, 3)->getMission().rewardText;
        // The refusal is prepared after the list has come. Done earlier, the row would show the
        // changed state or be missing, and there would be nothing to tap.
        c.refuse();
        const int coin = player()->getCoin();
        ASSERT_TRUE(tapRow(screen, 3));
        ASSERT_TRUE(pumpFrames([] { return popupTitled("通信エラー") != nullptr; })) << testing::dumpTree();
        EXPECT_NE(testing::findByText(popupTitled("通信エラー"), std::string(c.reason) + reward + "\n受け取りに失敗しました。"), nullptr);
        EXPECT_EQ(player()->getCoin(), coin);
        EXPECT_FALSE(testing::findByMember(screen, "completePopup")->isVisible());
        EXPECT_TRUE(inputEnabled());
        // Back as it was for the next case.
        if (worldMission(3) == nullptr) addMission(3, "chat", sandbox::MissionRecord::kRewardWaiting, 1, 1);
        // The first case leaves the record in place with another status; the second has erased it,
        // so it is added again above before the status is set.
        worldMission(3)->status = sandbox::MissionRecord::kRewardWaiting;
    }
}

TEST_F(MissionSelectLayerTest, ReceivingAllSendsTheTwentyHighestAndTheRewardsReachTheWorld) {
    // These 24 missions and mission 3 make 25 receivable ones, five more than the 20 that a single
    // request takes.
    for (int id = 100; id < 124; ++id) addMission(id, "level", sandbox::MissionRecord::kRewardWaiting, 3, 3);
    const int coinBefore = returning().coin;
    MissionSelectLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "openAllButton"));
    testing::runFor(0.3f);
    // The popup is already a child of the screen, hidden until the button is pressed.
    auto* confirm = testing::findAll<OpenAllConfirmPopupLayer>(screen).front();
    ASSERT_TRUE(confirm->isVisible());
    EXPECT_NE(testing::findByText(confirm, "20個の報酬を受け取ります。\nよろしいですか？"), nullptr) << testing::dumpTree(confirm);
    EXPECT_EQ(text(confirm, "maxLabel"), "＊最大20個の報酬を新着順に受け取ります。");
    ASSERT_TRUE(press(confirm, "okButton"));

    auto* result = testing::findAll<OpenAllResultPopupLayer>(screen).front();
    ASSERT_TRUE(pumpFrames([&] { return result->isVisible(); })) << testing::dumpTree();
    const std::vector<engine::Dictionary*> sent = requestsTo(kOpenAllPath);
    ASSERT_EQ(sent.size(), 1u);
    std::vector<int> highest;
    // Runs from 123 down to 104, which is 20 ids, in the order the request must carry them.
    for (int id = 123; id > 103; --id) highest.push_back(id);
    EXPECT_EQ(idsSent(sent[0]), highest);
    for (int id = 100; id < 124; ++id) {
        // Ids 100 to 103 fell outside the 20 and must still be waiting on the server.
        EXPECT_EQ(worldMission(id)->status, id > 103 ? sandbox::MissionRecord::kReceived : sandbox::MissionRecord::kRewardWaiting) << id;
    }
    // Twenty missions at 10 coins each.
    EXPECT_EQ(returning().coin, coinBefore + 200);
    EXPECT_EQ(player()->getCoin(), returning().coin);
    EXPECT_NE(testing::findByText(result, "報酬を受け取りました"), nullptr);

    testing::runFor(0.5f);
    ASSERT_TRUE(press(result, "okButton"));
    testing::runFor(0.5f);
    std::size_t receivable = 0;
    // The comparison adds 1 for every mission whose reward still waits.
    for (const Mission& mission : screen->getShownMissions()) receivable += mission.status == Mission::kMissionStatusUnreceived;
    EXPECT_EQ(receivable, 5u) << "four level missions and the chat mission";
}

TEST_F(MissionSelectLayerTest, ShowingTheAchievedListsOnlyDoneMissionsWithDisabledButtons) {
    addMission(40, "level", sandbox::MissionRecord::kReceived, 3, 3);
    addMission(41, "login", sandbox::MissionRecord::kReceived, 1, 1);
    addMission(42, "level", sandbox::MissionRecord::kRewardWaiting, 3, 3);
    MissionSelectLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(visible(screen, "openAllButton"));
    EXPECT_EQ(text(screen, "missionTitle"), "未達成ミッション");
    ASSERT_TRUE(press(screen, "switchMissionButton"));
    EXPECT_TRUE(screen->isShowingAchieved());
    // Done missions also go by descending id, and the receivable mission 42 does not count as done
    // here.
    EXPECT_EQ(ids(screen->getShownMissions()), (std::vector<int>{41, 40}));
    for (int id : {40, 41}) {
        ASSERT_NE(row(screen, id), nullptr);
        EXPECT_FALSE(row(screen, id)->isEnabled()) << id;
        EXPECT_FLOAT_EQ(row(screen, id)->getProgressBar()->getPercentage(), 100);
    }
    // Missions 42 and 3 could still be received together, but the button belongs to the list of
    // open missions.
    EXPECT_FALSE(visible(screen, "openAllButton"));
    EXPECT_EQ(text(screen, "missionTitle"), "達成済みミッション");
    ASSERT_TRUE(press(screen, "switchMissionButton"));
    // Switching back restores the usual order: 2 and stage mission 1 in progress, then the
    // receivable 42 and 3.
    EXPECT_EQ(ids(screen->getShownMissions()), (std::vector<int>{2, 1, 42, 3}));
}

TEST_F(MissionSelectLayerTest, ThePickerFiltersByKindAndADismissedPickerLeavesTheScreenUsable) {
    for (int id = 50; id < 60; ++id) addMission(id, "level", sandbox::MissionRecord::kInProgress, 1, 3);
    MissionSelectLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "pulldown"));
    // The native list is closed without a choice: no answer comes, and nothing is held.
    EXPECT_TRUE(inputEnabled());
    // Pressing another button and seeing it work shows that the dismissed picker holds no input
    // back.
    ASSERT_TRUE(press(screen, "switchMissionButton"));
    EXPECT_TRUE(screen->isShowingAchieved());
    ASSERT_TRUE(press(screen, "switchMissionButton"));

    screen->getPicker()->onPickerSelected(4);  // "プレイヤーLv達成"
    EXPECT_EQ(screen->getKind(), Mission::kMissionTypeLevel);
    // Exactly the ten missions added above; none of the returning player's own three is a level
    // mission.
    EXPECT_EQ(screen->getShownMissions().size(), 10u);
    auto* pulldown = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "pulldown"));
    EXPECT_EQ(pulldown->getTitleForState(engine::Control::State::NORMAL), "プレイヤーLv達成");
    // The same kind again keeps where the list was scrolled to.
    MissionTableView* table = screen->getTableView();
    // A position 140 away from the top, so that a jump back to the top would be noticed.
    const engine::Vec2 scrolled(0, table->minContainerOffset().y + 140);
    table->setContentOffset(scrolled);
    screen->getPicker()->onPickerSelected(4);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, scrolled.y);

    screen->getPicker()->onPickerSelected(0);  // "すべて"
    EXPECT_EQ(screen->getKind(), MissionSelectLayer::kAllKinds);
    // The ten level missions and the three the player had before.
    EXPECT_EQ(screen->getShownMissions().size(), 13u);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, table->minContainerOffset().y) << "another kind shows the top";
    screen->getPicker()->onPickerSelected(42);
    EXPECT_EQ(screen->getKind(), MissionSelectLayer::kAllKinds) << "an index past the list changes nothing";
}

TEST_F(MissionSelectLayerTest, EachChallengeKindLeadsTowardsItsGoal) {
    addMission(60, "level", sandbox::MissionRecord::kInProgress, 1, 3);
    addMission(61, "each_stage_clear_count", sandbox::MissionRecord::kInProgress, 0, 3);
    // The prepare step changes the client's player, and arrived tells whether the expected screen
    // is showing.
    struct Case {
        const char* what;
        int missionId;
        std::function<void()> prepare;
        std::function<bool()> arrived;
    };
    const std::vector<Case> cases = {
        {"a stage mission opens the stage's entry, which comes back here", 1, [] {},
         [] {
             auto* entry = shown<DungeonEntryLayer>();
             return entry != nullptr && entry->getBackCCBName() == LayoutNames::MissionSelectLayer;
         }},
        {"a mission of every stage does the same", 61, [] {},
         [] { return shown<DungeonEntryLayer>() != nullptr; }},
        {"a stage mission with a full box shows the full-box notice", 1,
         [] { player()->setBoxSize(static_cast<int>(player()->getKivs().size()) - 1); },
         [] { return showsLayout(LayoutNames::DungeonBoxIsFullLayer); }},
        {"a level mission leads to the adventure menu", 60, [] {},
         [] { return showsLayout(LayoutNames::DungeonMenuLayer); }},
        {"a level mission with a full box shows the full-box notice", 60,
         [] { player()->setBoxSize(static_cast<int>(player()->getKivs().size()) - 1); },
         [] { return showsLayout(LayoutNames::DungeonBoxIsFullLayer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one player, and some shrink the box to one below the number of units
        // held, so the size is put back after each.
        const int boxSize = player()->getBoxSize();
        MissionSelectLayer* screen = openList();
        ASSERT_NE(screen, nullptr);
        // Run once the list is open, so that the tap itself meets the full box.
        c.prepare();
        ASSERT_TRUE(tapRow(screen, c.missionId));
        EXPECT_TRUE(pumpFrames(c.arrived)) << testing::dumpTree();
        player()->setBoxSize(boxSize);
    }
}

TEST_F(MissionSelectLayerTest, AChatMissionOpensTheChatAndTheScreenStays) {
    // With its reward waiting, the tap would receive it; in progress, the button leads to the chat
    // instead.
    worldMission(3)->status = sandbox::MissionRecord::kInProgress;
    MissionSelectLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(menu->getChatBar(), nullptr);
    ASSERT_TRUE(tapRow(screen, 3));
    testing::runFor(0.5f);
    // A vertical scale of 1 means the chat's backdrop is fully unfolded.
    EXPECT_FLOAT_EQ(menu->getChatBar()->getBackdrop()->getScaleY(), 1);
    EXPECT_EQ(shown<MissionSelectLayer>(), screen);
}

TEST_F(MissionSelectLayerTest, AStageBeyondTheStaminaIsToldAndTheMaximumComesFirst) {
    const int cost = world.world().map().findStage(world.world().map().firstStageId())->stamina;
    // The cases use one less than the cost as a maximum and as a current value, and that must
    // still be above zero.
    ASSERT_GT(cost, 1);
    struct Case {
        int max;
        int current;
        const char* message;
    };
    // In the first case both the maximum and the current value are too low, and the maximum is the
    // one reported. With a cost of 5 that is 4 and 0; the second case has 5 and 4, so only the
    // current value is short.
    for (const Case& c : std::vector<Case>{{cost - 1, 0, "最大スタミナが不足しています。"}, {cost, cost - 1, "スタミナが不足しています。"}}) {
        SCOPED_TRACE(c.message);
        MissionSelectLayer* screen = openList();
        ASSERT_NE(screen, nullptr);
        // Set on the client after the list has come, just before the tap that has to notice it.
        player()->setStaminaMax(c.max);
        player()->setStaminaLastUpdatedValue(c.current);
        ASSERT_TRUE(tapRow(screen, 1));
        ASSERT_TRUE(pumpFrames([&] { return testing::findByText(screen, c.message) != nullptr; })) << testing::dumpTree();
        EXPECT_EQ(shown<MissionSelectLayer>(), screen);
        EXPECT_TRUE(inputEnabled());
    }
}

TEST_F(MissionSelectLayerTest, AnyMoveAwayMarksEveryMissionRead) {
    struct Case {
        const char* way;
        int newStageMission;
    };
    // The second way needs a stage mission of its own, because leaving by the first has already
    // marked mission 1 as read.
    for (const Case& c : std::vector<Case>{{"backButton", 1}, {"friendMenuItem", 70}}) {
        SCOPED_TRACE(c.way);
        if (worldMission(c.newStageMission) == nullptr) addMission(c.newStageMission, "stage", sandbox::MissionRecord::kInProgress);
        MissionSelectLayer* screen = openList();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(row(screen, c.newStageMission), nullptr);
        ASSERT_TRUE(visible(row(screen, c.newStageMission), "newIcon"));
        ASSERT_TRUE(press(screen, c.way));
        ASSERT_TRUE(pumpFrames([] { return shown<HomeLayer>() != nullptr; }));
        for (const Mission* mission : player()->getMissions()) EXPECT_TRUE(mission->isRead) << mission->id;
        EXPECT_EQ(Player::getNewMissionNum(), 0);
    }
    // The list is requested from the server again, and the read mark of mission 70 must survive
    // that.
    MissionSelectLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(visible(row(screen, 70), "newIcon")) << "a mission once shown is not new again";
}

TEST_F(MissionSelectLayerTest, AFailedListOrStageLookupShowsTheConnectionError) {
    for (const char* path : {"/mission/list", "/battle/dungeons/find_by_stage_ids"}) {
        SCOPED_TRACE(path);
        const bool atEntry = std::string(path) == "/mission/list";
        // The list request has to fail as the screen opens, so its switch is set before that. The
        // stage lookup happens on a tap, so its switch is set below, after a list has loaded
        // normally.
        if (atEntry) world.statusSwitch().set(path, sandbox::StatusSwitch::status(500));
        open(LayoutNames::MissionSelectLayer);
        if (!atEntry) {
            MissionSelectLayer* screen = openList();
            ASSERT_NE(screen, nullptr);
            world.statusSwitch().set(path, sandbox::StatusSwitch::status(500));
            ASSERT_TRUE(tapRow(screen, 1));
        }
        ASSERT_TRUE(pumpFrames([] { return connectionErrorPopup() != nullptr; })) << testing::dumpTree();
        EXPECT_TRUE(inputEnabled());
        EXPECT_NE(shown<MissionSelectLayer>(), nullptr);
        // Left on, a failing list request would keep the next case from getting its rows.
        world.statusSwitch().clear(path);
    }
}

}  // namespace
