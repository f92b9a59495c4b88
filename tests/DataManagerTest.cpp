/*
 * Feeds parsed server answers to DataManager and checks what reaches the Player, the presents, the
 * pooled selector cells, the saved settings and the banner queue. SetUp makes the layouts and
 * loaders available and stops the clock at kNow, so expected times can be written as offsets from
 * it. In the event tests runFor moves both frames and clock, while advanceWallClock jumps the
 * clock without a timer tick. DataManager and Player live on through a test, so later steps and
 * table rows start from what earlier ones left behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/CouponCollection.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/NotificationBannerLoader.h"
#include "Classes/NotificationLayer.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/UnitMenu/MonsterSelectorCellCache.h"
#include "Classes/UnitMenu/MonsterSelectorCellLoader.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogView.h"
#include "engine/testing/Seams.h"
#include "tests/MasterDataLoading.h"
#include "tests/PackagedResources.h"
#include "tests/ParsedJson.h"

namespace {

using kivtest::array;
using kivtest::object;

// 2026-01-10 20:00:00 in the harness's local time (UTC+9).
constexpr std::int64_t kNow = 1768042800;
constexpr const char* kGuerrillaMessage = "ゲリラステージ出現中！\n1時間だけ！冒険へダッシュ！";

class DataManagerTest : public ::testing::Test {
protected:
    // Layouts, search path and loaders come before the tests, because replacing the units fills
    // the pool of selector cells and an announced event ends in a banner, both built from layouts.
    void SetUp() override {
        kivtest::copyPackagedLayouts(harness.resourcePath());
        engine::FileUtils::getInstance()->setSearchPaths({"ccb"});
        engine::LoaderLibrary* library = engine::LoaderLibrary::getShared();
        library->registerLoader("NotificationBanner", NotificationBannerLoader::loader());
        library->registerLoader("MonsterSelectorCell", MonsterSelectorCellLoader::loader());
        // The wall clock counts in milliseconds, kNow in seconds.
        engine::testing::setWallClock(kNow * 1000);
    }

    // Units of kind 0 told apart by their experience, in the given order.
    static std::string units(const std::vector<int>& experiences) {
        // The kind is the same for all, so xp serves as the identity that experiences() reads
        // back. The values {10, 20} give two objects with one comma between them; an empty list
        // gives "[]".
        std::string text = "[";
        for (std::size_t index = 0; index < experiences.size(); ++index) {
            text += (index ? "," : "") + std::string(R"({"id": 0, "xp": )") + std::to_string(experiences[index]) +
                    R"(, "skill_lv": 1, "action_xp": 0, "character_id": 0})";
        }
        return text + "]";
    }
    // Experience values in the player's own order, so a comparison also catches units that changed
    // places.
    static std::vector<int> experiences() {
        std::vector<int> result;
        for (const kiv::Kiv* unit : data()->getPlayer()->getKivs()) result.push_back(unit->exp);
        return result;
    }
    static DataManager* data() { return DataManager::getInstance(); }
    static Player* player() { return data()->getPlayer(); }
    // Builds a server answer from pairs of start and end in epoch seconds, kept in the given order
    // so that a test can pass them unsorted.
    static std::string schedule(const std::vector<std::pair<std::int64_t, std::int64_t>>& windows) {
        std::string text = R"({"guerrilla_schedule": [)";
        for (std::size_t index = 0; index < windows.size(); ++index) {
            text += (index ? "," : "") + std::string(R"({"start_at": )") + std::to_string(windows[index].first) +
                    R"(, "end_at": )" + std::to_string(windows[index].second) + "}";
        }
        return text + "]}";
    }
    static bool guerrillaTimerRuns() {
        // A timer is found by its key together with its target, so both must be the ones it was
        // scheduled with.
        return engine::Director::getInstance()->getScheduler()->isScheduled(DataManager::kGuerrillaTimerKey, data());
    }

    engine::testing::Harness harness;
};

TEST_F(DataManagerTest, UserInfoWritesEveryFieldAndAnAbsentKeyWritesItsDefault) {
    // Some values are chosen for how they convert: xp 4321.9 loses its fraction, current_deck 3
    // counts from one and becomes index 2, and the "x" among the stage ids turns into 0 instead of
    // being skipped.
    data()->updateUserInfoFromDictionary(object(R"({
        "name": "Kana", "coin": 1200, "vc": 35, "lv": 17, "xp": 4321.9, "friend_point": 80, "material": 9,
        "comment": "hi", "stamina_max": 60, "last_stamina": 12, "stamina_last_updated_at": 1768040000,
        "box_capacity": 100, "deck_capacity": 75, "current_deck": 3, "cleared_stage_ids": [1, 2, "x"]})"));
    EXPECT_EQ(player()->getName(), "Kana");
    EXPECT_EQ(player()->getCoin(), 1200);
    EXPECT_EQ(player()->getVirtualCurrency(), 35);
    EXPECT_EQ(player()->getLv(), 17);
    EXPECT_EQ(player()->getXp(), 4321.0);
    EXPECT_EQ(player()->getFriendPoint(), 80);
    EXPECT_EQ(player()->getMaterial(), 9);
    EXPECT_EQ(player()->getComment(), "hi");
    EXPECT_EQ(player()->getStaminaMax(), 60);
    EXPECT_EQ(player()->getStaminaLastUpdatedValue(), 12);
    EXPECT_EQ(player()->getStaminaLastUpdatedAt(), 1768040000);
    EXPECT_EQ(player()->getBoxSize(), 100);
    EXPECT_EQ(player()->getDeckCapacity(), 75);
    EXPECT_EQ(player()->getCurrentDeckIndex(), 2);
    EXPECT_EQ(player()->clearedStageIds, (std::vector<int>{1, 2, 0}));
    // The answer brings no presents; that is logged and the other fields are written all the same.
    EXPECT_TRUE(engine::testing::logs().contains("couponArray is empty"));

    // A partial answer is not merged: name, comment, stamina and box size fall back to their
    // defaults because their keys are missing. The quoted coin and the boolean lv count as missing
    // too. Without current_deck the index is 0, not -1.
    EXPECT_TRUE(data()->updateUserInfoFromDictionary(object(R"({"coin": "1200", "lv": true})")));
    EXPECT_EQ(player()->getName(), "");
    EXPECT_EQ(player()->getCoin(), 0);
    EXPECT_EQ(player()->getLv(), 0);
    EXPECT_EQ(player()->getComment(), "");
    EXPECT_EQ(player()->getStaminaMax(), 0);
    EXPECT_EQ(player()->getBoxSize(), 0);
    EXPECT_EQ(player()->getCurrentDeckIndex(), 0);
    // Not part of this answer: kept.
    EXPECT_EQ(player()->clearedStageIds, (std::vector<int>{1, 2, 0}));
}

TEST_F(DataManagerTest, UnitsAndDecksChangeOnlyWhenBothKivsAndDeckArePresent) {
    // The key "deck" is index 0 and "deck6" is index 5. The numbers are positions in the unit
    // list, which is why units and decks are replaced together: a deck kept beside a new list
    // could point at other units.
    data()->updateUserInfoFromDictionary(object(R"({"kivs": )" + units({10, 20, 30, 40, 50, 60, 70}) + R"(,
        "deck": [0, 1, 2, 3, 4, 5], "deck2": [6, "x", 5, 4, 3, 2, 1], "deck3": [1, 2], "deck6": [6, 5, 4, 3, 2, 1]})"));
    EXPECT_EQ(experiences(), (std::vector<int>{10, 20, 30, 40, 50, 60, 70}));
    EXPECT_EQ(player()->getDeckAtIndex(0), (Player::Deck{0, 1, 2, 3, 4, 5}));
    // A non-number is skipped, so seven elements give a deck of six.
    EXPECT_EQ(player()->getDeckAtIndex(1), (Player::Deck{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(player()->getDeckAtIndex(5), (Player::Deck{6, 5, 4, 3, 2, 1}));

    struct Case {
        const char* what;
        std::string json;
    };
    // In these cases one half is missing or has the wrong type, so units and first deck must both
    // stay as set above.
    const std::vector<Case> withoutBoth = {
        {"kivs alone", R"({"kivs": )" + units({1, 2}) + "}"},
        {"deck alone", R"({"deck": [1, 0, -1, -1, -1, -1]})"},
        {"deck not an array", R"({"kivs": )" + units({1, 2}) + R"(, "deck": "0,1"})"},
    };
    for (const Case& c : withoutBoth) {
        data()->updateUserInfoFromDictionary(object(c.json));
        EXPECT_EQ(experiences(), (std::vector<int>{10, 20, 30, 40, 50, 60, 70})) << c.what;
        EXPECT_EQ(player()->getDeckAtIndex(0), (Player::Deck{0, 1, 2, 3, 4, 5})) << c.what;
    }
}

TEST_F(DataManagerTest, DeckDictionaryAppliesThePresentDecksAndTellsWhetherAllSixWereThere) {
    // False here does not mean failure: the two decks that were sent are applied, and the result
    // only says that four others were missing.
    EXPECT_FALSE(data()->updateDeckWithDictionary(object(R"({"deck": [5, 4, 3, 2, 1, 0], "deck4": [0, 1, 2, 3, 4, 5]})")));
    EXPECT_EQ(player()->getDeckAtIndex(0), (Player::Deck{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(player()->getDeckAtIndex(3), (Player::Deck{0, 1, 2, 3, 4, 5}));
    std::string all = "{";
    for (const char* key : {"deck", "deck2", "deck3", "deck4", "deck5", "deck6"}) {
        // The text is longer than its opening brace from the second key on, which is when a comma
        // is needed. In a deck, -1 marks an empty place.
        all += std::string(all.size() > 1 ? "," : "") + "\"" + key + "\": [1, -1, -1, -1, -1, -1]";
    }
    EXPECT_TRUE(data()->updateDeckWithDictionary(object(all + "}")));
    EXPECT_EQ(player()->getDeckAtIndex(5), (Player::Deck{1, -1, -1, -1, -1, -1}));
}

// Marks are positions, not units, so they have to be moved when units before them disappear.
TEST_F(DataManagerTest, NewUnitMarksFollowTheirUnitsOnlyWhenTheListShrinks) {
    struct Case {
        const char* what;
        std::vector<int> before;
        std::vector<int> marked;
        std::vector<int> after;
        std::vector<int> expectedMarks;
    };
    // In the first row the unit at 5 goes, so the mark at 7 moves to 6 and the one at 3 stays.
    // With the same length nothing is matched: the mark stays at 0 although another unit now
    // stands there. Equal units are matched one to one, so two marks do not collapse into one.
    const std::vector<Case> cases = {
        {"the unit at 5 sold", {0, 1, 2, 3, 4, 5, 6, 7}, {3, 7}, {0, 1, 2, 3, 4, 6, 7}, {3, 6}},
        {"a marked unit sold loses its mark", {0, 1, 2, 3}, {1, 2}, {0, 2, 3}, {1}},
        {"the list grows", {0, 1, 2}, {1, 2}, {0, 1, 2, 3}, {1, 2}},
        {"the same length", {0, 1, 2}, {0}, {2, 1, 0}, {0}},
        {"two equal units keep two marks", {5, 5, 9}, {0, 1}, {5, 5}, {0, 1}},
    };
    for (const Case& c : cases) {
        data()->updateKivsWithArray(array(units(c.before)));
        // The same DataManager serves all rows, so marks of the previous row would otherwise be
        // counted in this one.
        data()->newKivIndexes->clear();
        for (int position : c.marked) data()->setNewKivIndex(position, true);
        data()->updateKivsWithArray(array(units(c.after)));
        std::vector<int> marks;
        // Ten is beyond the longest list, so a mark left past the end would show up as well.
        for (int position = 0; position < 10; ++position) {
            if (data()->isNewKivIndex(position)) marks.push_back(position);
        }
        EXPECT_EQ(marks, c.expectedMarks) << c.what;
    }
    // A key counts whatever its boolean says.
    data()->setNewKivIndex(4, false);
    EXPECT_TRUE(data()->isNewKivIndex(4));
}

TEST_F(DataManagerTest, ReplacingTheUnitsRebindsThePooledSelectorCells) {
    MonsterSelectorCellCache* cache = MonsterSelectorCellCache::getInstance();
    data()->updateKivsWithArray(array(units({1, 2, 3})));
    // A copy of the pointers, needed because the player's own list is replaced below.
    const std::vector<kiv::Kiv*> first = player()->getKivs();
    MonsterSelectorCell* cell = cache->getCell(first[2]);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getKiv(), first[2]);
    // These three settings leave traces on the cell which the rebinding further down has to wipe
    // out.
    cell->setIsNew(true);
    cell->setEnable(false);
    cell->setRoleIndex(2);

    data()->updateKivsWithArray(array(units({7})));
    // One unit is left but the pool still has three cells: spare cells are kept for later instead
    // of being destroyed.
    EXPECT_EQ(cache->getPoolSize(), 3u);
    const kiv::Kiv* only = player()->getKivs()[0];
    EXPECT_EQ(cache->getCell(only)->getKiv(), only);
    // The replaced unit serves only as a key here; the test does not look inside it. Its cell must
    // no longer be found under the old pointer.
    EXPECT_EQ(cache->getCell(first[2]), nullptr);

    data()->updateKivsWithArray(array(units({4, 5, 6})));
    MonsterSelectorCell* reused = cache->getCell(player()->getKivs()[2]);
    // Cells are handed out by position, so the third unit gets the third cell back, now without
    // the state set on it above.
    EXPECT_EQ(reused, cell);
    EXPECT_TRUE(reused->isEnabled());
    EXPECT_FALSE(reused->isNew());
    EXPECT_EQ(reused->getRoleIndex(), MonsterSelectorCell::kNoIndex);
    EXPECT_EQ(reused->getSelectIndex(), MonsterSelectorCell::kNoIndex);
}

TEST_F(DataManagerTest, AFreshSelectorCellStartsWithoutRoleOrPick) {
    MonsterSelectorCell* cell = MonsterSelectorCellCache::getInstance()->loadCell();
    ASSERT_NE(cell, nullptr);
    // The two start values differ from each other, whereas a rebound cell has kNoIndex in both
    // fields. Code that asks for "no role" or "no pick" can therefore meet more than one number.
    EXPECT_EQ(cell->getRoleIndex(), -1);
    EXPECT_EQ(cell->getSelectIndex(), -999);
    EXPECT_EQ(cell->getNumberFont(), "fonts/numseat_002.fnt");
    EXPECT_EQ(cell->getKiv(), nullptr);
}

TEST_F(DataManagerTest, PresentsAreReadLastFirstAndOnlyUnreceivedOnesStampTheUpdateTime) {
    // The middle entry has neither user_id nor body and is dropped without stopping the rest.
    // Reading from the end puts 300 before 100.
    const char* presents = R"([{"user_id": 1, "created_at": 100, "body": "a"}, {"created_at": 1},
                               {"user_id": 1, "created_at": 300, "body": "c"}])";
    // The received list goes first, while the time is still 0, to prove that it leaves the time
    // alone; the same data as unreceived presents then stamps the current clock.
    data()->updateReceivedCouponsWithArray(array(presents));
    EXPECT_EQ(player()->getCouponLastUpdate(), 0);
    data()->updateUnreceivedCouponsWithArray(array(presents));
    EXPECT_EQ(player()->getCouponLastUpdate(), kNow);
    // Index 0 selects the unreceived presents, 1 the received ones.
    const std::vector<Coupon*> unreceived = player()->getCoupons(0);
    ASSERT_EQ(unreceived.size(), 2u);
    EXPECT_EQ(unreceived[0]->createdAt, 300);
    EXPECT_EQ(unreceived[1]->createdAt, 100);
    ASSERT_EQ(player()->getCoupons(1).size(), 2u);
}

TEST_F(DataManagerTest, WorldsMissionsGuildAndNullAnswers) {
    EXPECT_FALSE(data()->updateData(nullptr));
    EXPECT_FALSE(data()->updateMissions(nullptr));
    EXPECT_FALSE(data()->updateAvailableWorld(nullptr));
    EXPECT_FALSE(data()->updateTeamData(nullptr));

    // Only a null answer gives false. One without user data still counts as handled and just
    // leaves a log entry.
    EXPECT_TRUE(data()->updateData(object(R"({"dungeon": {}})")));
    EXPECT_TRUE(engine::testing::logs().contains("user is empty"));

    // The keys are world ids. Only true booleans count, so the 1 does not open hard mode in world
    // 3, and world 4 stays closed because its value is not a dictionary.
    EXPECT_TRUE(data()->updateAvailableWorld(object(R"({"3": {"normal": true, "hard": 1}, "4": true,
                                                       "5": {"normal": true, "hard": true}})")));
    EXPECT_TRUE(player()->isAvailableWorld(3));
    EXPECT_FALSE(player()->isAvailableHardMode(3));
    EXPECT_FALSE(player()->isAvailableWorld(4));
    EXPECT_TRUE(player()->isAvailableHardMode(5));

    EXPECT_TRUE(data()->updateTeamData(object(R"({"team_id": 0})")));
    // The default -7 comes back only if nothing was stored, which tells a skipped write from a
    // stored 0: a team_id of 0 is not saved.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("team_id", -7), -7);
    EXPECT_TRUE(data()->updateTeamData(object(R"({"team_id": 42})")));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("team_id"), 42);
    // The comparison is with the id held by the player's team object, not with the 42 saved just
    // above.
    EXPECT_TRUE(data()->isMyTeam(player()->team->getTeamId()));
    EXPECT_FALSE(data()->isMyTeam(player()->team->getTeamId() + 1));
}

TEST_F(DataManagerTest, NewEventStageFlagWaitsForTheFirstStage) {
    // The flag is stored at once, but existNewEventStage holds it back as long as the tutorial
    // guide is needed. Once stages are cleared it shows up without a second answer.
    data()->setExistNewEventStage(object(R"({"new_event_stage_exist": true})"));
    EXPECT_TRUE(data()->needTutorialGuideToBattle());
    EXPECT_FALSE(data()->existNewEventStage());
    player()->clearedStageIds = {2, 1};
    EXPECT_FALSE(data()->needTutorialGuideToBattle());
    EXPECT_TRUE(data()->existNewEventStage());
    // A number is not a boolean, so 0 leaves the flag as it was; only a real false clears it.
    data()->setExistNewEventStage(object(R"({"new_event_stage_exist": 0})"));
    EXPECT_TRUE(data()->existNewEventStage());
    data()->setExistNewEventStage(object(R"({"new_event_stage_exist": false})"));
    EXPECT_FALSE(data()->existNewEventStage());
}

TEST_F(DataManagerTest, BoxCountsAgainstItsSize) {
    struct Case {
        int units;
        int boxSize;
        int over;
        bool full;
        bool overSize;
    };
    // The count is units minus box size, so it is negative while there is room: 2 - 3 = -1. At 3
    // of 3 the box is full but not over its size; it takes a fourth unit for that.
    const std::vector<Case> cases = {{2, 3, -1, false, false}, {3, 3, 0, true, false}, {4, 3, 1, true, true}};
    for (const Case& c : cases) {
        data()->updateKivsWithArray(array(units(std::vector<int>(c.units, 1))));
        player()->setBoxSize(c.boxSize);
        EXPECT_EQ(data()->getKivCountOverBoxSize(), c.over) << c.units;
        EXPECT_EQ(data()->isKivBoxFull(), c.full) << c.units;
        EXPECT_EQ(data()->isKivBoxOverSize(), c.overSize) << c.units;
    }
}

TEST_F(DataManagerTest, EveryOwnUnitIsMarkedKnown) {
    // Defines the two kinds that the units below refer to by id.
    ASSERT_TRUE(kivtest::loadMasterData(R"({"kivs": {"12": {"id": 12, "max_lv": 1}, "31": {"id": 31, "max_lv": 1}}})"));
    data()->updateKivsWithArray(array(R"([{"id": 12, "xp": 0, "skill_lv": 1, "action_xp": 0, "character_id": 0},
                                          {"id": 31, "xp": 0, "skill_lv": 1, "action_xp": 0, "character_id": 0}])"));
    data()->markAllOwnKivIsKnown();
    EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isKnownKivId(12));
    EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isKnownKivId(31));
    // Kind 13 is not owned, so this catches a marking that covers more than the player's units.
    EXPECT_FALSE(kiv::SaveDataManager::getInstance()->isKnownKivId(13));
    // Removes the two kinds again so that they do not stay behind for other tests.
    kivtest::clearMasterData();
}

TEST_F(DataManagerTest, AnEventAlreadyOpenIsTheCurrentWindowWithoutABanner) {
    // The window began an hour ago, so it skips the waiting list and becomes the current one at
    // once; with nothing left to wait for, no timer runs.
    data()->setGuerrillaNotification(object(schedule({{kNow - 3600, kNow + 600}})));
    EXPECT_TRUE(data()->isGuerrilaStageOpen());
    EXPECT_TRUE(data()->localPushNotificationEvents.empty());
    engine::testing::runFor(3.0f);
    EXPECT_EQ(NotificationLayer::getInstance()->getQueuedCount(), 0u);
    EXPECT_FALSE(guerrillaTimerRuns());
    // With the three seconds already run, the clock is now at 603 seconds, past the window's end
    // at 600.
    engine::testing::advanceWallClock(600 * 1000);
    EXPECT_FALSE(data()->isGuerrilaStageOpen());
}

TEST_F(DataManagerTest, AnEventIsAnnouncedOnceOnTheFirstTickAtOrAfterItsStart) {
    data()->setGuerrillaNotification(object(schedule({{kNow + 30, kNow + 3630}})));
    EXPECT_FALSE(data()->isGuerrilaStageOpen());
    ASSERT_EQ(data()->localPushNotificationEvents.size(), 1u);
    EXPECT_EQ(data()->localPushNotificationEvents[0].message, kGuerrillaMessage);
    // Half a second short of the start nothing may be queued. The next two seconds cross the start
    // and leave time for a tick after it.
    engine::testing::runFor(29.5f);
    EXPECT_EQ(NotificationLayer::getInstance()->getQueuedCount(), 0u);
    engine::testing::runFor(2.0f);
    EXPECT_EQ(NotificationLayer::getInstance()->getQueuedCount(), 1u);
    EXPECT_TRUE(data()->isGuerrilaStageOpen());
    // Ten more seconds add no second banner, and the timer has stopped because the waiting list is
    // empty.
    engine::testing::runFor(10.0f);
    EXPECT_EQ(NotificationLayer::getInstance()->getQueuedCount(), 1u);
    EXPECT_FALSE(guerrillaTimerRuns());

    NotificationLayer* layer = NotificationLayer::getInstance();
    // Called by hand because the test puts the layer in no scene. The queued banner comes up only
    // after this and some frames.
    layer->onEnter();
    engine::testing::runFor(0.2f);
    ASSERT_NE(layer->getShownBanner(), nullptr);
    EXPECT_EQ(layer->getShownBanner()->getType(), NotificationBanner::Guerrilla);
    EXPECT_EQ(layer->getShownBanner()->getId(), 0);
}

TEST_F(DataManagerTest, EventsDueWhileAwayComeOnePerTickOldestFirstAndEndedOnesVanish) {
    // Scheduled ahead of time; the clock then jumps past all three starts.
    data()->setGuerrillaNotification(
        object(schedule({{kNow + 200, kNow + 4000}, {kNow + 100, kNow + 150}, {kNow + 300, kNow + 5000}})));
    ASSERT_EQ(data()->localPushNotificationEvents.size(), 3u);
    EXPECT_EQ(data()->localPushNotificationEvents[0].startTime, kNow + 100);
    EXPECT_EQ(data()->localPushNotificationEvents[2].startTime, kNow + 300);
    // At 1000 seconds the event of 100 to 150 is over, while the other two have begun and are
    // still open.
    engine::testing::advanceWallClock(1000 * 1000);

    // The first tick uses up the ended event without a banner: the list goes from three to two and
    // the queue stays empty. The following two ticks announce one event each.
    engine::testing::runFor(1.5f);
    EXPECT_EQ(NotificationLayer::getInstance()->getQueuedCount(), 0u);
    EXPECT_EQ(data()->localPushNotificationEvents.size(), 2u);
    engine::testing::runFor(1.0f);
    EXPECT_EQ(NotificationLayer::getInstance()->getQueuedCount(), 1u);
    engine::testing::runFor(1.0f);
    EXPECT_EQ(NotificationLayer::getInstance()->getQueuedCount(), 2u);
    EXPECT_TRUE(data()->localPushNotificationEvents.empty());
}

TEST_F(DataManagerTest, ANewScheduleReplacesTheWaitingEventsButKeepsTheCurrentWindow) {
    // The first window is already open and becomes the current one; only the second has to wait.
    data()->setGuerrillaNotification(object(schedule({{kNow - 10, kNow + 600}, {kNow + 50, kNow + 60}})));
    // The entry without end_at is dropped, so just the event at 900 is left waiting. The one at 50
    // is gone because a new schedule replaces the list instead of adding to it.
    data()->setGuerrillaNotification(object(R"({"guerrilla_schedule": [{"start_at": )" + std::to_string(kNow + 900) +
                                            R"(, "end_at": )" + std::to_string(kNow + 999) + R"(}, {"start_at": 1}]})"));
    ASSERT_EQ(data()->localPushNotificationEvents.size(), 1u);
    EXPECT_EQ(data()->localPushNotificationEvents[0].startTime, kNow + 900);
    // The open window is not in the second schedule, yet it stays in force.
    EXPECT_TRUE(data()->isGuerrilaStageOpen());
    // No schedule in the answer: nothing changes.
    data()->setGuerrillaNotification(object("{}"));
    EXPECT_EQ(data()->localPushNotificationEvents.size(), 1u);
    EXPECT_TRUE(guerrillaTimerRuns());
}

// Only hour and minute are filled in and the date stays zero: these settings are times of day, not
// moments.
std::tm clockTime(int hour, int minute) {
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

TEST_F(DataManagerTest, StaminaNotificationTimeHonoursTheSettingsAndTheNightWindow) {
    constexpr int kSecondsPerPoint = 180;
    struct Case {
        const char* what;
        bool notificationsOn;
        bool nightMode;
        int nightStart;
        int nightEnd;
        long hoursToFull;  // from 20:00 today
        bool expectTime;
    };
    // The night runs from its start up to but not including its end: 23:00 is held back, 07:00 is
    // not. A night past midnight ends tomorrow, so 02:00 falls inside 23:00-07:00. A night of
    // 01:00-05:00 is laid on today only, so 03:00 tomorrow gets its notification.
    const std::vector<Case> cases = {
        {"notifications off", false, false, 23, 7, 6, false},
        {"no night mode", true, false, 23, 7, 6, true},
        {"02:00 tomorrow in 23:00-07:00", true, true, 23, 7, 6, false},
        {"08:00 tomorrow after 23:00-07:00", true, true, 23, 7, 12, true},
        {"22:00 today before 23:00-07:00", true, true, 23, 7, 2, true},
        {"23:00 today opens 23:00-07:00", true, true, 23, 7, 3, false},
        {"07:00 tomorrow closes 23:00-07:00", true, true, 23, 7, 11, true},
        {"03:00 tomorrow and 01:00-05:00 of today", true, true, 1, 5, 7, true},
        {"21:00 today in 20:30-22:00", true, true, 20, 22, 1, false},
    };
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    for (const Case& c : cases) {
        settings->setSystemNotifEnabled(c.notificationsOn);
        settings->setNightmodeEnabled(c.nightMode);
        // The table has whole hours only, so a start of 20 stands for 20:30.
        settings->setNightmodeStartTime(clockTime(c.nightStart, c.nightStart == 20 ? 30 : 0));
        settings->setNightmodeEndTime(clockTime(c.nightEnd, 0));
        player()->setStaminaLastUpdatedAt(static_cast<int>(kNow));
        player()->setStaminaLastUpdatedValue(0);
        // Starting from zero, the maximum sets when stamina is full: 6 hours are 21600 seconds, at
        // 180 seconds a point 120 points.
        player()->setStaminaMax(static_cast<int>(c.hoursToFull * 3600 / kSecondsPerPoint));
        // The result is a moment in epoch seconds, and -1 means that no notification is due. A
        // time inside the night is not moved to the morning.
        const long expected = c.expectTime ? static_cast<long>(kNow) + c.hoursToFull * 3600 : -1;
        EXPECT_EQ(data()->getStaminaRecoveredNotificationTime(), expected) << c.what;
    }
    EXPECT_TRUE(engine::testing::logs().contains("notification will be skipped because night mode is on."));

    settings->setNightmodeEnabled(false);
    // The last row left notifications on and night mode has just been switched off, so only the
    // full stamina can be the reason for -1.
    player()->setStaminaMax(0);
    EXPECT_EQ(data()->getStaminaRecoveredNotificationTime(), -1) << "stamina already full";
}

}  // namespace
