/*
 * Checks that a world kept in an SQLite file comes back unchanged, is seeded once, and is refused
 * with a telling message when the file cannot be used. A WorldStore opens the file and a World is
 * built on top of it: an empty store gets a seeded world written at once, while a filled one is
 * read. Changes made afterwards reach the file through saveChanges(). A store holds its file until
 * it is destroyed, so the tests close one in an inner scope or helper before they open or edit the
 * file again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/SqliteStore.h"
#include "engine/testing/Harness.h"
#include "sandbox/World.h"
#include "sandbox/WorldStore.h"
#include "tests/e2e/HostRunner.h"

namespace {

namespace fs = std::filesystem;
using sandbox::GuildRecord;
using sandbox::PlayerRecord;
using sandbox::World;
using sandbox::WorldStore;

// A world kept in a file of a fresh directory, opened and closed as a sandbox would.
class WorldStoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a path built
    // from an empty directory name.
    void SetUp() override { ASSERT_FALSE(directory.path().empty()); }

    // Runs SQL on the file as another program would, with the world closed.
    void editFile(const char* sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // An UPDATE that matches no row also returns SQLITE_OK, so a wrong kind or key in the SQL
        // shows up later, as a refusal that does not come.
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void seedAWorld() const {
        WorldStore store(path);
        // Building the world is enough to write the seed. The store is declared first because the
        // world keeps using it and locals are destroyed in reverse order.
        World world(1, &store);
    }
    // Makes a seeded world's file, then runs the SQL on it.
    std::function<void()> edited(const char* sql) const {
        // The work is put off until the case runs, when the previous case's file has been removed.
        // The SQL is kept as a bare pointer, so it must outlive the lambda, as a string literal
        // does.
        return [this, sql] {
            seedAWorld();
            editFile(sql);
        };
    }
    // The message of the failure opening the file's world gives; "" when it opens.
    std::string refusal() const {
        try {
            // Both constructors are inside the try because either may refuse the file: the store
            // when it opens it, the world when it reads the records. An exception of another type
            // is not caught here and fails the test.
            WorldStore store(path);
            World world(1, &store);
        } catch (const WorldStore::Failure& failure) {
            return failure.what();
        }
        return "";
    }

    engine::testing::Harness harness;
    e2etest::TemporaryDirectory directory;
    // Members are initialized in the order of their declaration, so the path has to stay below the
    // directory it is made from.
    const std::string path = (directory.path() / "world.sqlite3").string();
};

// Every field of a player off its default, so that one left out of the stored record shows.
void changeEveryField(PlayerRecord& player) {
    // A field added to PlayerRecord needs a line here too; left at its default, it would compare
    // equal after a reopen even if it were never stored.
    player.sessionId = "session";
    player.deviceToken = "device";
    player.comment = "hello";
    player.tutorial = "TEND";
    player.tutorialSteps = {"T100_0010", "TEND"};
    player.banned = true;
    player.lastLoginDay = 20000;
    player.takenOverAt = 1700000000;
    player.paidVc = 7;
    player.lv = 9;
    // The half shows that the value is not cut to a whole number on its way through the file.
    player.xp = 1234.5;
    player.staminaValue = 3;
    player.staminaUpdatedAt = 1700000100;
    player.units[1].xp = 77;
    player.units[1].skillLv = 4;
    player.units[1].actionXp = 12;
    // Positions in a deck index the player's units and -1 is an empty slot. They must stay within
    // the box, or the reopened world would refuse the player.
    player.decks[2] = {1, 0, -1, 3, -1, 2};
    player.currentDeck = 3;
    sandbox::PresentRecord present;
    present.expiredAt = 1800000000;
    present.friendPoint = 15;
    present.unitIds = {90, 91};
    present.received = true;
    player.presents.push_back(present);
    player.missions[0].progress = 1;
    player.missions[0].status = sandbox::MissionRecord::kRewardWaiting;
    player.missions[0].material = 3;
    player.missions[0].unitIds = {4};
    player.clearedStageIds = {1, 2};
    player.pendingStageId = 3;
    player.pendingBattleId = "battle-3";
    // The values follow the declaration order of the record's fields. The two battles differ in
    // their flag and in which lists are empty, so a mix-up between them would show.
    player.lastBattle = {"battle-2", 2, true, 300, 40, 5, {90}, {1001, 1002}};
    player.resultedBattle = {"battle-1", 1, false, 0, 10, 0, {}, {1003}};
    player.mvpBattleIds = {"battle-1"};
    player.raidClears = 2;
    player.raidRewardsReceived = {1};
    player.appliedTeamIds = {2};
    player.scoutingTeamIds = {1};
    player.teamScale = 2;
    player.atmosphere1 = 3;
    player.atmosphere2 = 4;
    player.playTime = 2;
    player.wantsScout = true;
    player.notificationSwitches = {0, 1, 0, 1, 0, 1};
    player.sleepStart = "22:30";
    player.sleepEnd = "06:15";
}

// The first world is saved and copied, then asked for its next draws, ids and present time without
// saving again. The reopened world must match the copies and then give the same next values, which
// shows that the random state and the counters are stored along with the records.
TEST_F(WorldStoreTest, EveryKindOfRecordComesBackAfterAReopenAsItWasWritten) {
    std::map<int, PlayerRecord> players;
    std::map<int, GuildRecord> guilds;
    int room = 0;
    int keeperId = 0;
    int returningId = 0;
    std::vector<int> draws;
    int nextUserId = 0;
    int nextTeamId = 0;
    long long nextPresentTime = 0;
    {
        WorldStore store(path);
        World world(1, &store);
        PlayerRecord& keeper = world.registerPlayer("Keeper", 3, 1700000000);
        keeperId = keeper.userId;
        returningId = world.returningPlayer().userId;
        changeEveryField(keeper);
        GuildRecord& guild = world.createGuild(keeper, "Hold", 1700000000);
        guild.introduction = "Keep it all.";
        guild.acceptPolicy = 1;
        guild.minLevel = 4;
        guild.forBeginner = 1;
        guild.leaderHostsBattle = false;
        guild.applicantIds = {1002};
        guild.scoutedUserIds = {1003};
        guild.lv = 2;
        guild.mat = 30;
        guild.tower["fire"] = {3, 40};
        guild.seededChat.push_back({keeperId, "first line", 90});
        room = world.createRoom(7);
        ASSERT_TRUE(world.saveChanges());
        // The records are copied by value because the world and its records end with this block,
        // and before the calls below change the keeper and add a player and a guild.
        for (PlayerRecord* player : world.players()) players.emplace(player->userId, *player);
        for (GuildRecord* kept : world.guilds()) guilds.emplace(kept->teamId, *kept);
        // What the counters and the draws give next, not written: the file has them as before.
        for (int i = 0; i < 5; ++i) draws.push_back(world.nextRandom(0, 1 << 30));
        nextUserId = world.registerPlayer("Later", 0, 1700000000).userId;
        nextTeamId = world.createGuild(keeper, "Later", 1700000000).teamId;
        // The keeper reference is used again after another player was registered, so adding a
        // player must not move the records already there.
        world.sendPresent(keeper, sandbox::PresentRecord{}, 0);
        nextPresentTime = keeper.presents.back().createdAt;
    }

    WorldStore store(path);
    World reopened(2, &store);  // another seed: the file's world is read, not made
    // Comparing the sizes first catches a surplus record, such as the unsaved "Later" player,
    // which the loop over the copies would miss.
    ASSERT_EQ(reopened.players().size(), players.size());
    for (const auto& [userId, player] : players) {
        const PlayerRecord* read = reopened.findPlayer(userId);
        ASSERT_NE(read, nullptr) << userId;
        EXPECT_TRUE(*read == player) << "player " << userId;
    }
    ASSERT_EQ(reopened.guilds().size(), guilds.size());
    for (const auto& [teamId, guild] : guilds) {
        const GuildRecord* read = reopened.findGuild(teamId);
        ASSERT_NE(read, nullptr) << teamId;
        EXPECT_TRUE(*read == guild) << "guild " << teamId;
    }
    EXPECT_TRUE(reopened.roomExists(room));
    EXPECT_EQ(reopened.returningPlayer().userId, returningId);
    std::vector<int> drawnAgain;
    for (int i = 0; i < 5; ++i) drawnAgain.push_back(reopened.nextRandom(0, 1 << 30));
    // The second world was given seed 2, so equal draws can come only from the random state in the
    // file.
    EXPECT_EQ(drawnAgain, draws);
    PlayerRecord& keeper = *reopened.findPlayer(keeperId);
    // The calls repeat the order used before the reopen, so a difference points to the stored
    // state and not to the sequence of calls.
    EXPECT_EQ(reopened.registerPlayer("Later", 0, 1700000000).userId, nextUserId);
    EXPECT_EQ(reopened.createGuild(keeper, "Later", 1700000000).teamId, nextTeamId);
    reopened.sendPresent(keeper, sandbox::PresentRecord{}, 0);
    EXPECT_EQ(keeper.presents.back().createdAt, nextPresentTime);
}

TEST_F(WorldStoreTest, ANewFileIsSeededOnceAndAWorldAlreadyThereIsReadInstead) {
    std::size_t seeded = 0;
    int returning = 0;
    std::string token;
    {
        WorldStore store(path);
        EXPECT_TRUE(store.empty());
        World world(1, &store);
        // The store is filled by the world's constructor, before any call to saveChanges().
        EXPECT_FALSE(store.empty());
        seeded = world.players().size();
        ASSERT_GT(seeded, 1u);
        returning = world.returningPlayer().userId;
        token = world.returningPlayer().inquiryToken;
        world.findPlayer(returning)->coin = 4321;
        ASSERT_TRUE(world.saveChanges());
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    WorldStore store(path);
    World world(1, &store);
    EXPECT_EQ(world.players().size(), seeded);
    EXPECT_EQ(world.returningPlayer().userId, returning);
    // The seed is the same in both worlds, so an equal player count alone would prove little. The
    // token does not follow from the seed, as the last check shows, and the coins were changed
    // after seeding, so both must have been read from the file.
    EXPECT_EQ(world.returningPlayer().inquiryToken, token);
    EXPECT_EQ(world.returningPlayer().coin, 4321);
    // A world in memory only is seeded on every start, with a take-over token of its own.
    EXPECT_NE(World(1).returningPlayer().inquiryToken, token);
}

TEST_F(WorldStoreTest, AFileThatHoldsNoWorldOrADamagedOneIsRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    // Each reason is a part of the expected message. A bad field is named by its path with list
    // indexes from 0, so a fraction in the first unit's xp is reported at units.0.xp. Most edits
    // replace the whole body with one field, and reading does not stop at the missing ones. The
    // deck case uses json_set to change a single slot, which leaves a record that can be read but
    // points at unit 99.
    const std::vector<Case> cases = {
        {"text", [&] { std::ofstream(path) << "players: Aki, Bram\n"; }, "is not an SQLite database"},
        {"another program's database",
         [&] {
             engine::SqliteStore other;
             ASSERT_TRUE(other.open(path, engine::SqliteStore::Profile::Settings));
             ASSERT_TRUE(other.set("volume", 1, "3"));
         },
         "is not a sandbox's world"},
        {"another format", edited("PRAGMA user_version=9"), "holds a world of format 9, not 1"},
        {"a field of another type",
         edited("UPDATE records SET body='{\"coin\":\"lots\"}' WHERE kind='player' AND key=1001"),
         ": player 1001 cannot be read at coin"},
        {"a fraction in a unit",
         edited("UPDATE records SET body='{\"units\":[{\"xp\":1.5}]}' WHERE kind='player' AND key=1002"),
         ": player 1002 cannot be read at units.0.xp"},
        {"a number beyond its field", edited("UPDATE records SET body='{\"nextUserId\":1e12}' WHERE kind='counters'"),
         ": counters 0 cannot be read at nextUserId"},
        {"a body that is no JSON object", edited("UPDATE records SET body='[1' WHERE kind='guild' AND key=1"),
         ": guild 1 cannot be read at (not a JSON object)"},
        {"a broken random state", edited("UPDATE records SET body='{\"random\":\"1 2 x\"}' WHERE kind='counters'"),
         ": counters 0 cannot be read at random"},
        {"a record of an unknown kind", edited("INSERT INTO records VALUES('spaceship', 1, '{}')"),
         "holds a record of an unknown kind: spaceship"},
        {"a deck beyond the box",
         edited("UPDATE records SET body=json_set(body, '$.decks[0][0]', 99) WHERE kind='player' AND key=1001"),
         "holds player 1001 with decks beyond the box"},
        {"no returning player", edited("UPDATE records SET body='{\"returningUserId\":5}' WHERE kind='counters'"),
         "names no returning player"},
        {"a cut file",
         [&] {
             seedAWorld();
             // Half of the file still begins with a valid SQLite header, so this is reported as
             // damage and not as a file of another type.
             fs::resize_file(path, fs::file_size(path) / 2);
         },
         "is damaged"},
    };
    for (const Case& c : cases) {
        // Without this, seeding for the next case would open the previous case's bad file and be
        // refused itself. On the first round there is no file, and remove() just returns false.
        fs::remove(path);
        c.make();
        const std::string message = refusal();
        // If the world opens after all, the message is empty and both checks fail with the case's
        // name.
        EXPECT_NE(message.find("world file " + path), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
    }

    // Another program's file is left as it was.
    fs::remove(path);
    // The index picks "another program's database" from the table, so it depends on that row
    // staying second.
    cases[1].make();
    EXPECT_FALSE(refusal().empty());
    engine::SqliteStore other;
    ASSERT_TRUE(other.open(path, engine::SqliteStore::Profile::Settings));
    ASSERT_TRUE(other.get("volume").has_value());
    // The value written before the refusal is still there, so the failed opening neither seeded
    // nor replaced the database.
    EXPECT_EQ(other.get("volume")->value, "3");
}

TEST_F(WorldStoreTest, OneSandboxAtATimeHoldsTheFile) {
    WorldStore first(path);
    World world(1, &first);
    // The rival store is opened in the same process, so the hold on the file has to work between
    // two stores of one program as well as between programs.
    EXPECT_NE(refusal().find("is in use by another sandbox"), std::string::npos) << refusal();
    // The holder keeps writing.
    world.findPlayer(world.returningPlayer().userId)->coin = 99;
    // The refused attempt has come and gone by now, and it must not have taken the file away from
    // its holder.
    EXPECT_TRUE(world.saveChanges());
}

}  // namespace
