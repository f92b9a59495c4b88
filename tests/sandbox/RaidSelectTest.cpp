/*
 * Plays through the raid event screen and its popups with a fixed date, comparing rows, texts,
 * icons and buttons with the state set in the sandbox. A test changes the world first, because the
 * screen learns of it only from its list request, then opens the screen and waits for the answer.
 * Reward tables are read from the latest answer, be it the list's or that of a receive. Battle
 * rows count down on the engine clock, and joining uses the room details that came with the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/BadgeNode.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/Raid/RaidBattleCell.h"
#include "Classes/Raid/RaidReceivedRewardsPopupLayer.h"
#include "Classes/Raid/RaidRewardCell.h"
#include "Classes/Raid/RaidRewardPopupLayer.h"
#include "Classes/Raid/RaidRewardTable.h"
#include "Classes/Raid/RaidSelect.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/core/LayerColor.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Seams.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using EventState = sandbox::RaidBoard::EventState;
using Row = RaidSelect::RaidHolder;

// 2024-01-01 00:00 UTC, a Monday: the sandbox's running event began on Thursday 28 December.
constexpr std::int64_t kMondayMs = 1704067200000;

// The raid event screen as the returning player, against the in-process sandbox over HTTPS, on
// the manual clock and with real taps.
class RaidSelectTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        // Set before signing in, so that the player and the seeded battle are dated from the same
        // Monday that the expected texts are worked out from.
        engine::clock::setNowUnixMs(kMondayMs);
        signInAsReturningPlayer();
    }

    sandbox::RaidBoard& board() { return world.world().raids(); }
    std::vector<sandbox::RaidBattleRecord*> openRaidBattles() {
        return board().openBattles(world.world(), engine::clock::nowUnixSeconds());
    }

    // The screen once its list has answered.
    RaidSelect* openAnswered() {
        // Counts the earlier list requests first, because a test may open the screen several
        // times; without this an old request would pass for the new one. Null means either the
        // wrong screen or no answer in time, so callers need a single check.
        const std::size_t before = requestsTo("/raid/all").size();
        auto* screen = dynamic_cast<RaidSelect*>(open(LayoutNames::RaidSelect));
        if (screen == nullptr) return nullptr;
        const bool answered = pumpFrames([&] {
            return requestsTo("/raid/all").size() > before && screen->getActivityIndicator() == nullptr;
        });
        return answered ? screen : nullptr;
    }

    // Reduces the rows to their kinds, in order, so that a case can state the whole expected list
    // at once.
    static std::vector<Row::Kind> kinds(const RaidSelect* screen) {
        std::vector<Row::Kind> result;
        for (const Row& row : screen->getRows()) result.push_back(row.kind);
        return result;
    }
    static std::string text(engine::Node* root, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
        return label != nullptr ? label->getString() : "<none>";
    }
    // For menu items only. A member that is missing or of another class reads as disabled, which
    // is why the control buttons of a battle row are checked by their own cast.
    static bool enabled(engine::Node* root, const std::string& member) {
        auto* item = dynamic_cast<engine::MenuItem*>(testing::findByMember(root, member));
        return item != nullptr && item->isEnabled();
    }
    static std::string tagText(engine::Node* node, int tag) {
        auto* label = dynamic_cast<engine::Label*>(node->getChildByTag(tag));
        return label != nullptr ? label->getString() : "<none>";
    }
    // The reward nodes of a reward cell, top line first.
    static std::vector<engine::Node*> lines(RaidRewardCell* cell) {
        // The cell's background is a child like the reward lines and is left out by comparing
        // pointers. The rest keep the order of the children, on which the line indexes in the
        // tests depend.
        std::vector<engine::Node*> result;
        for (engine::Node* child : cell->getChildren()) {
            if (child != static_cast<engine::Node*>(cell->getBackground())) result.push_back(child);
        }
        return result;
    }
    static int shownIcon(engine::Node* line) {
        // The icons' tags are the reward kinds 1 to 5, and the first visible one is returned; 0
        // means that none is shown.
        engine::Node* icons = line->getChildByTag(RaidRewardCell::kIconGroupTag);
        for (int kind = 1; kind <= 5; ++kind) {
            if (icons->getChildByTag(kind)->isVisible()) return kind;
        }
        return 0;
    }
    static std::vector<RaidRewardCell*> cellsOf(RaidRewardTable* table) {
        std::vector<RaidRewardCell*> result;
        // Asks the table for each row by index instead of searching the tree, so rows outside the
        // visible part are read too. The reward cell is the row's first child.
        for (ssize_t i = 0; i < table->numberOfCellsInTableView(table->getTableView()); ++i) {
            engine::TableViewCell* row = table->tableCellAtIndex(table->getTableView(), i);
            result.push_back(dynamic_cast<RaidRewardCell*>(row->getChildren().at(0)));
        }
        return result;
    }
};

TEST_F(RaidSelectTest, TheRowsAndThePeriodFollowTheEventsState) {
    struct Case {
        const char* what;
        EventState state;
        bool battlesOpen;
        int utcOffset;
        std::vector<Row::Kind> rows;
        const char* period;
    };
    // The event runs from 12/28 00:00 to 01/04 00:00 UTC; at an offset of 9 hours both times read
    // 09:00, at 0 they read 00:00. The ended text's 01/02 08:00 is 01/01 23:00 UTC, 23 hours after
    // the test's clock.
    const std::vector<Case> cases = {
        {"running, the seeded battle", EventState::Running, true, 9 * 3600, {Row::Raid, Row::Battle},
         "12/28 09:00 から 01/04 09:00 まで"},
        {"running in another zone", EventState::Running, true, 0, {Row::Raid, Row::Battle}, "12/28 00:00 から 01/04 00:00 まで"},
        {"ended, its battle left", EventState::Ended, true, 9 * 3600, {Row::Raid, Row::Battle},
         "イベント終了！報酬受け取りは01/02 08:00まで！"},
        {"running, no battle: explore", EventState::Running, false, 9 * 3600, {Row::Raid, Row::NotFound},
         "12/28 09:00 から 01/04 09:00 まで"},
        {"ended, no battle: the raid alone", EventState::Ended, false, 9 * 3600, {Row::Raid},
         "イベント終了！報酬受け取りは01/02 08:00まで！"},
    };
    // The cases share one world and a battle closed in one stays closed in the next, so those
    // without a battle must come last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::setUtcOffset(c.utcOffset);
        board().setEventState(c.state);
        for (sandbox::RaidBattleRecord* battle : openRaidBattles()) {
            // A battle that expires at the present second no longer counts as open, so no clock
            // change is needed. In the last case the list is already empty and this loop does
            // nothing.
            if (!c.battlesOpen) battle->expireAt = engine::clock::nowUnixSeconds();
        }
        RaidSelect* screen = openAnswered();
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        EXPECT_EQ(kinds(screen), c.rows);
        EXPECT_EQ(text(screen, "eventTitleLabel"), "Colossus Week");
        EXPECT_EQ(text(screen, "eventPeriodLabel"), c.period);
        // The period label fades in, so its opacity is checked only after the full fade time has
        // run.
        testing::runFor(RaidSelect::kFadeSeconds);
        EXPECT_EQ(testing::findByMember(screen, "eventPeriodLabel")->getOpacity(), 255);
    }
}

TEST_F(RaidSelectTest, NoEventShowsItsPopupAnotherStatusChangesNothingAndAFailureShowsTheErrorPopup) {
    board().setEventState(EventState::Absent);
    RaidSelect* screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(popupTitled(""), nullptr);
    EXPECT_EQ(popupTitled("")->getTag(), QVLayer::kPopupTagDefault);
    EXPECT_TRUE(screen->getRows().empty());
    EXPECT_FALSE(enabled(screen, "guildRewardButton"));

    // Opens the screen anew with the event running, so that there are two rows to keep when the
    // following answers go wrong.
    board().setEventState(EventState::Running);
    screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getRows().size(), 2u);
    // The list is answered with status 0, which is neither of the event states the screen redraws
    // for. The wait is for the activity indicator to go, as no visible change marks the end of
    // this request.
    world.statusSwitch().set("/raid/all", sandbox::StatusSwitch::statusBody(0));
    ASSERT_TRUE(tapMember(screen, "updateButton"));
    ASSERT_TRUE(pumpFrames([&] { return screen->getActivityIndicator() == nullptr; }));
    EXPECT_EQ(screen->getRows().size(), 2u) << "a status 0 leaves the rows";

    world.statusSwitch().set("/raid/all", sandbox::StatusSwitch::status(500));
    ASSERT_TRUE(tapMember(screen, "updateButton"));
    // Here the error popup is the sign that the answer has come. The indicator must be gone and
    // the two rows still there, so a failed update costs the player nothing already on screen.
    ASSERT_TRUE(pumpFrames([&] { return screen->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }));
    EXPECT_EQ(screen->getActivityIndicator(), nullptr);
    EXPECT_EQ(shown<RaidSelect>(), screen) << "a failed list leaves the screen standing";
    EXPECT_EQ(screen->getRows().size(), 2u);
    world.statusSwitch().clear("/raid/all");
}

TEST_F(RaidSelectTest, ReceivingPaysEveryReachedRewardAndTheScreenReadsTheReceiveAnswer) {
    // Three clears of one's own reach the first two personal milestones and leave the third, at 5,
    // open.
    returning().raidClears = 3;
    sandbox::PlayerRecord* gale = nullptr;
    for (sandbox::PlayerRecord* player : world.world().players()) {
        if (player->name == "Gale") gale = player;
    }
    ASSERT_NE(gale, nullptr);
    gale->raidClears = 9;  // the guild's count is 12: its reward at 10 reached, the one at 30 not
    const int coinBefore = returning().coin;
    RaidSelect* screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    // The next guild reward is at 30 and the guild has 3 + 9 = 12 clears, so 18 remain. The reward
    // at 10 is already reached and is not counted towards.
    EXPECT_EQ(text(screen, "nextMilestoneLabel"), "あと18回で次の報酬を獲得！");
    auto* badge = dynamic_cast<BadgeNode*>(testing::findByMember(screen, "badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(enabled(screen, "receiveButton"));

    ASSERT_TRUE(tapMember(screen, "receiveButton"));
    ASSERT_TRUE(pumpFrames([&] { return !testing::findAll<RaidReceivedRewardsPopupLayer>().empty(); }));
    RaidRewardTable* received = testing::findAll<RaidReceivedRewardsPopupLayer>().front()->getTable();
    ASSERT_NE(received, nullptr);
    std::vector<std::pair<int, int>> items;
    for (const RaidRewardTable::ReceivedItem& item : received->getReceived()) items.push_back({item.kind, item.value});
    // Pairs of kind and amount: gold, friend points and stones from the personal milestones, then
    // material from the guild's. The amounts are totals per kind, with no row for units, as none
    // was reached.
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{1, 1000}, {2, 50}, {3, 5}, {4, 100}}));
    EXPECT_EQ(returning().coin, coinBefore + 1000);
    // The same badge node is read again, without reopening the screen, so the change can only come
    // from the receive answer.
    EXPECT_FALSE(badge->isVisible()) << "the receive answer has nothing reached left";
    EXPECT_FALSE(enabled(screen, "receiveButton"));

    // The personal table reads the receive answer: the milestones paid show as received.
    testing::findAll<RaidReceivedRewardsPopupLayer>().front()->removeFromParent();
    ASSERT_TRUE(press(screen, "rewardButton"));
    ASSERT_EQ(testing::findAll<RaidRewardPopupLayer>().size(), 1u);
    RaidRewardPopupLayer* table = testing::findAll<RaidRewardPopupLayer>().front();
    EXPECT_EQ(text(table, "titleLabel"), "Stone Colossus 個人報酬");
    // The player's own count this time: 3 clears, and 5 - 3 = 2 more until the next milestone.
    EXPECT_EQ(text(table, "descriptionLabel"), "クリア回数3回\u3000あと2回で次の報酬獲得！");
    const std::vector<RaidRewardCell*> cells = cellsOf(table->getTable());
    ASSERT_EQ(cells.size(), 3u);
    // One cell stands for one milestone and may hold several rewards, so the first reward's state
    // is read for the whole cell. The first cell has been received, the last not reached.
    EXPECT_EQ(cells[0]->getRewards().front().state, 2);
    EXPECT_TRUE(lines(cells[0])[0]->getChildByTag(RaidRewardCell::kReceivedMarkTag)->isVisible());
    EXPECT_EQ(cells[2]->getRewards().front().state, 0);

    // Another member still has the guild's reward to collect: guild rewards are paid per player.
    sandbox::PlayerRecord* hana = nullptr;
    for (sandbox::PlayerRecord* player : world.world().players()) {
        if (player->name == "Hana") hana = player;
    }
    ASSERT_NE(hana, nullptr);
    EXPECT_TRUE(hana->guildRaidRewardsReceived.empty());
    // The set holds the clear count of the guild milestone, 10, and belongs to the player, not to
    // the guild.
    EXPECT_EQ(returning().guildRaidRewardsReceived, (std::set<int>{10}));
}

TEST_F(RaidSelectTest, TheTablesShowEachTypeAsItsKindWithTextIconAndShade) {
    // Nothing is collected in this test, so the first two milestones are reached but unreceived
    // and the last is below; only the last is drawn grey.
    returning().raidClears = 3;
    RaidSelect* screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "rewardButton"));
    ASSERT_EQ(testing::findAll<RaidRewardPopupLayer>().size(), 1u);
    RaidRewardTable* table = testing::findAll<RaidRewardPopupLayer>().front()->getTable();
    const std::vector<RaidRewardCell*> cells = cellsOf(table);
    ASSERT_EQ(cells.size(), 3u);
    struct Line {
        std::size_t cell;
        std::size_t line;
        int icon;
        std::string text;
        bool grey;
    };
    // The unit's name is taken from the master data, so the expectation holds if the name there
    // changes.
    const std::string unitName = kiv::KivMasterDataManager::recordOf(13).name.str();
    const std::vector<Line> expected = {
        {0, 0, 1, "1000ゴールド", false},
        {0, 1, 2, "50友情ポイント", false},
        {1, 0, 3, "レアストーン5個", false},
        {2, 0, 5, unitName, true},
    };
    for (const Line& l : expected) {
        SCOPED_TRACE(l.text);
        engine::Node* line = lines(cells[l.cell])[l.line];
        EXPECT_EQ(shownIcon(line), l.icon);
        EXPECT_EQ(tagText(line, RaidRewardCell::kTextTag), l.text);
        auto* label = dynamic_cast<engine::Label*>(line->getChildByTag(RaidRewardCell::kTextTag));
        // Grey is 128 in both places, but the normal value differs: text is black at 0, icons are
        // untinted at 255. The icon's displayed colour is read because the tint is set on the
        // group and passed down.
        EXPECT_EQ(label->getTextColor().r, l.grey ? 128 : 0);
        engine::Node* icons = line->getChildByTag(RaidRewardCell::kIconGroupTag);
        EXPECT_EQ(icons->getChildByTag(l.icon)->getDisplayedColor().r, l.grey ? 128 : 255) << "the group tints its icons";
    }
    EXPECT_EQ(tagText(lines(cells[0])[0], RaidRewardCell::kHeaderTag), "1回クリア：");
    // The header naming the milestone stands on a cell's first line only; on further lines the
    // node exists but is hidden.
    EXPECT_FALSE(lines(cells[0])[1]->getChildByTag(RaidRewardCell::kHeaderTag)->isVisible());
    // Two lines of 44 and a gap of 4 give a row of 92.
    EXPECT_FLOAT_EQ(table->tableCellSizeForIndex(table->getTableView(), 0).height, 44 * 2 + 4);

    // The guild's table: guild material is kind 4.
    testing::findAll<RaidRewardPopupLayer>().front()->removeFromParent();
    // The guild table opens from its own button and uses the same popup class, so the personal
    // popup has to be gone for the count of one to hold.
    ASSERT_TRUE(tapMember(screen, "guildRewardButton"));
    ASSERT_EQ(testing::findAll<RaidRewardPopupLayer>().size(), 1u);
    RaidRewardPopupLayer* guild = testing::findAll<RaidRewardPopupLayer>().front();
    EXPECT_EQ(text(guild, "titleLabel"), "ギルド報酬");
    engine::Node* material = lines(cellsOf(guild->getTable())[0])[0];
    EXPECT_EQ(shownIcon(material), 4);
    EXPECT_EQ(tagText(material, RaidRewardCell::kTextTag), "100ギルド資材");

    // Closing plays the outro, whose end removes the popup.
    ASSERT_TRUE(press(guild, "closeButton"));
    // The popup outlives the press by the length of its outro, so its removal is awaited, not
    // checked at once.
    ASSERT_TRUE(pumpFrames([] { return testing::findAll<RaidRewardPopupLayer>().empty(); }));
}

TEST_F(RaidSelectTest, RewardCellsAndPopupsFromTheirEdges) {
    RaidSelect* screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    // Three rewards at the same 20 clears, all in state 2, make one group and so one cell with
    // three lines.
    const std::vector<kiv::RaidReward> three = {{20, 0, 10, 2}, {20, 1, 20, 2}, {20, 2, 30, 2}};
    // Built directly with a title, its groups, 25 clears and 0 remaining, which gives edge values
    // without preparing a player for them.
    RaidRewardPopupLayer* popup = RaidRewardPopupLayer::create("T", {three}, 25, 0);
    ASSERT_NE(popup, nullptr);
    screen->addChild(popup);
    EXPECT_EQ(text(popup, "descriptionLabel"), "クリア回数25回") << "no remaining part at 0";
    RaidRewardCell* cell = cellsOf(popup->getTable()).at(0);
    // Three lines of 44 make 132, and the row adds the gap of 4 to reach 136. The size is asked
    // for with a null table, as it depends on the rewards alone.
    EXPECT_FLOAT_EQ(cell->getContentSize().height, 132);
    EXPECT_FLOAT_EQ(popup->getTable()->tableCellSizeForIndex(nullptr, 0).height, 136);
    const std::vector<engine::Node*> shown = lines(cell);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(tagText(shown[0], RaidRewardCell::kHeaderTag), "20回クリア：");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The received mark belongs to the milestone, so it shows on the first line and not once
        // per reward.
        EXPECT_EQ(shown[i]->getChildByTag(RaidRewardCell::kReceivedMarkTag)->isVisible(), i == 0);
    }
    // A received cell has its background at half opacity.
    EXPECT_EQ(cell->getBackground()->getOpacity(), 128);

    std::vector<int> units = {13, 12};
    // Amounts of 0 make no rows, so the table holds just the two units, one row each, in the order
    // given.
    RaidReceivedRewardsPopupLayer* received = RaidReceivedRewardsPopupLayer::create(0, 0, 0, 0, units);
    ASSERT_NE(received, nullptr);
    screen->addChild(received);
    const std::vector<RaidRewardCell*> unitRows = cellsOf(received->getTable());
    ASSERT_EQ(unitRows.size(), 2u);
    for (std::size_t i = 0; i < units.size(); ++i) {
        engine::Node* line = lines(unitRows[i]).at(0);
        EXPECT_EQ(shownIcon(line), 5);
        EXPECT_EQ(tagText(line, RaidRewardCell::kTextTag), kiv::KivMasterDataManager::recordOf(units[i]).name.str());
        // In this popup the header says that a reward was obtained, since there is no milestone to
        // name.
        EXPECT_EQ(tagText(line, RaidRewardCell::kHeaderTag), "報酬獲得：");
    }
    RaidRewardCell* other = RaidRewardCell::create(9, 1);
    EXPECT_EQ(tagText(lines(other).at(0), RaidRewardCell::kTextTag), "") << "a kind beyond 5 has no text";
    // The group at 20 is passed over although 20 is above 12, because its rewards are already
    // received; the next unreached one is at 30, and 30 - 12 = 18. When no unreached group is left
    // the answer is 0, which the popup shows as no remaining part.
    EXPECT_EQ(RaidSelect::nextClearCount({three, {{30, 0, 1, 0}}}, 12), 18);
    EXPECT_EQ(RaidSelect::nextClearCount({three}, 12), 0);
}

TEST_F(RaidSelectTest, ABattleRowCountsDownEndsAndJoinsItsRoomWithoutAskingTheGameServer) {
    std::vector<sandbox::RaidBattleRecord*> open = openRaidBattles();
    ASSERT_EQ(open.size(), 1u);
    // A reference into the world's own record, so the row's texts can be compared with it and its
    // end time used to set the clock.
    sandbox::RaidBattleRecord& seeded = *open.front();
    EXPECT_DOUBLE_EQ(seeded.remain, 0.4);
    ASSERT_EQ(seeded.participantIds.size(), 2u);
    ASSERT_NE(seeded.roomId, 0);
    ASSERT_NE(world.world().findRoom(seeded.roomId), nullptr);
    EXPECT_EQ(world.world().findRoom(seeded.roomId)->raidTeamId, returning().teamId);
    RaidSelect* screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(testing::findAll<RaidBattleCell>().size(), 1u);
    RaidBattleCell* row = testing::findAll<RaidBattleCell>().front();
    EXPECT_EQ(text(row, "userCountLabel"), "参加者：2人");
    EXPECT_EQ(text(row, "finderLabel"), "発見者：" + world.world().findPlayer(seeded.finderUserId)->name);
    // The share 0.4 is drawn as 40 per cent.
    EXPECT_FLOAT_EQ(row->getRemainBar()->getPercentage(), 40);

    // Just after a redraw, 3 min 5.5 s before the end: the next redraw, a second on, shows 3:05.
    std::string before = text(row, "timeLimitLabel");
    // Waiting for any change of the text finds the moment of a redraw. From there the next one is
    // a full second away, which makes the clock setting below exact.
    ASSERT_TRUE(pumpFrames([&] { return text(row, "timeLimitLabel") != before; }));
    // The clock reads as expireAt - 186 in whole seconds here and as expireAt - 185 a second
    // later, leaving 185 = 3 * 60 + 5. The half second keeps small steps between frames from
    // crossing into another second.
    engine::clock::setNowUnixMs((seeded.expireAt - 186) * 1000 + 500);
    // Read again after the clock was set, since the row redraws on its own interval and not when
    // the time jumps.
    before = text(row, "timeLimitLabel");
    ASSERT_TRUE(pumpFrames([&] { return text(row, "timeLimitLabel") != before; }));
    EXPECT_EQ(text(row, "timeLimitLabel"), "あと3分5秒");

    // Detail: the first participant's profile.
    ASSERT_TRUE(press(row, "detailButton"));
    EXPECT_EQ(testing::findAll<UserInfoPopupLayer>().size(), 1u);
    testing::findAll<UserInfoPopupLayer>().front()->removeFromParent();

    // Counted before joining, so that the check at the end can show that no further list was
    // requested.
    const std::size_t lists = requestsTo("/raid/all").size();
    ASSERT_TRUE(press(row, "joinButton"));
    ASSERT_TRUE(waitFor<PartyRoomReadyLayer>()) << testing::dumpTree();
    auto* room = shown<PartyRoomReadyLayer>();
    // Room number and server come from the list's answer and the way back is set to the raid
    // screen, so the room can open without a request for them.
    EXPECT_EQ(room->getRoomNumber(), seeded.roomId);
    EXPECT_EQ(room->getRoomServer(), world.directory().roomHost);
    EXPECT_EQ(room->getBackCCB(), LayoutNames::RaidSelect);
    EXPECT_FALSE(room->isLobiVisible());
    // Runs on for a second, so that a request sent with some delay would be recorded before the
    // three checks below.
    testing::runFor(1);
    EXPECT_TRUE(requestsTo("/rooms/join").empty());
    EXPECT_TRUE(requestsTo("/battle/entry").empty());
    EXPECT_EQ(requestsTo("/raid/all").size(), lists);
}

TEST_F(RaidSelectTest, AnEndedBattleCannotBeJoinedAndOneWithoutParticipantsSaysSo) {
    sandbox::RaidBattleRecord& seeded = *openRaidBattles().front();
    // Cleared before the screen opens, because the row shows what the list answer contained and
    // would not notice a later change.
    seeded.participantIds.clear();
    RaidSelect* screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    RaidBattleCell* row = testing::findAll<RaidBattleCell>().at(0);
    ASSERT_TRUE(press(row, "detailButton"));
    // Without a first participant there is no profile to show, so a notice appears in place of the
    // user popup. It is removed before the test goes on with the row.
    ASSERT_NE(popupTitled(""), nullptr);
    EXPECT_TRUE(testing::findAll<UserInfoPopupLayer>().empty());
    popupTitled("")->removeFromParent();

    // Set to the exact second of the end, which already counts as over. The row learns of it at
    // its next redraw, so slightly more than one second is run.
    engine::clock::setNowUnixMs(seeded.expireAt * 1000);
    testing::runFor(1.1f);
    EXPECT_EQ(text(row, "timeLimitLabel"), "終了しました");
    // These are control buttons, not menu items, so the helper for menu items cannot be used. Both
    // must be off, as an ended battle offers neither joining nor details.
    auto* join = dynamic_cast<engine::ControlButton*>(testing::findByMember(row, "joinButton"));
    ASSERT_NE(join, nullptr);
    EXPECT_FALSE(join->isEnabled());
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(testing::findByMember(row, "detailButton"))->isEnabled());
}

TEST_F(RaidSelectTest, ExploreAndBackLeaveThroughTheOutro) {
    // The explore button belongs to the row shown when the running event has no open battle, so
    // the seeded one is ended first.
    for (sandbox::RaidBattleRecord* battle : openRaidBattles()) battle->expireAt = engine::clock::nowUnixSeconds();
    RaidSelect* screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "exploreButton"));
    // Input is off as soon as the button is pressed, so a second tap cannot start another way out
    // before the next screen is there.
    EXPECT_FALSE(inputEnabled()) << "while the outro plays";
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::DungeonSpecialAreaSelectLayer); }));

    // The first screen has been left, so a new one is opened for the way back; the old pointer
    // must not be used any more.
    screen = openAnswered();
    ASSERT_NE(screen, nullptr);
    // Calls the back handler directly, without a tap; the outro then leads to the dungeon menu
    // instead of the area selection.
    screen->onBackPushed();
    ASSERT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::DungeonMenuLayer); }));
}

}  // namespace
