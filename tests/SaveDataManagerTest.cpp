/*
 * Checks SaveDataManager against the two stores below it: plain settings in UserDefault, and
 * account id, session id and transfer token in SecureStore. Tables pair each key with its setter,
 * getter and sample value, so the same steps run over many settings. A restart is imitated by
 * dropping the three singletons, which leaves only what reached the files. Further tests cover
 * defaults, caching, values out of range, damaged credentials, data kept by earlier installs, and
 * what may appear in the log.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/SaveDataManager.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Captures.h"
#include "engine/testing/FileDamage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Seams.h"
#include "tests/TestWordList.h"

namespace {

using engine::testing::logs;
using kiv::SaveDataManager;

// Passed as the default when reading, so a missing key can be told from one that holds a text.
constexpr const char* kAbsent = "<absent>";

class SaveDataManagerTest : public ::testing::Test {
protected:
    static SaveDataManager* settings() { return SaveDataManager::getInstance(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static engine::SecureStore* secure() { return engine::SecureStore::getInstance(); }

    static std::string plainText(const std::string& key) { return store()->getStringForKey(key, kAbsent); }

    // What a new process finds: the stores read back from their files, the caches empty.
    static void reopen() {
        // Pointers and lambdas taken from an earlier getInstance() are dead after this, so the
        // setting lists have to be built again.
        SaveDataManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::SecureStore::destroyInstance();
    }

    engine::testing::Harness harness;
};

// A setting kept as a number or a flag, seen as an int.
struct NumberSetting {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
    // Differs from the setting's default, so a value that was never written cannot pass for a
    // stored one.
    int value;
};

std::vector<NumberSetting> numberSettings() {
    // The lambdas below keep this instance, so the list is good only until the next reopen().
    // Several keys carry a suffix made from an argument: world 4 gives "latest_area_of_world_4",
    // version 1.2.3 gives "install_date_1.2.3", and DeckEdit gives "monster_sort_2". Volumes go in
    // as fractions and come back as percents; the added 0.5 rounds, since a product just below 25
    // would otherwise be cut to 24.
    SaveDataManager* s = SaveDataManager::getInstance();
    return {
        {"__user_id__", [s](int v) { s->setUserId(v); }, [s] { return s->getUserId(); }, 4321},
        {"needs_login", [s](int v) { s->setNeedsLogin(v); }, [s] { return int(s->isNeedsLogin()); }, 1},
        {"logged_into_game_services", [s](int v) { s->setLoggedIntoGameServices(v); },
         [s] { return int(s->isLoggedIntoGameServices()); }, 1},
        {"is_slender_layout", [s](int v) { s->setIsSlenderLayout(v); }, [s] { return int(s->getIsSlenderLayout()); },
         1},
        {"ChatGuildMemberListFilter", [s](int v) { s->setChatGuildMemberListFilter(v); },
         [s] { return s->getChatGuildMemberListFilter(); }, 2},
        {"ChatConnectionStatus", [s](int v) { s->setChatConnectionStatus(v); },
         [s] { return s->getChatConnectionStatus(); }, 3},
        {"apply_user_count", [s](int v) { s->setApplyUserCount(v); }, [s] { return s->getApplyUserCount(); }, 7},
        {"selected_world_id", [s](int v) { s->setSelectedWorldId(v); }, [s] { return s->getSelectedWorldId(); }, 4},
        {"latest_world_id", [s](int v) { s->setLatestWorldId(v); }, [s] { return s->getLatestWorldId(); }, 5},
        {"latest_area_of_world_4", [s](int v) { s->setLatestAreaId(v, 4); }, [s] { return s->getLatestAreaId(4); },
         6},
        {"hard_mode_world_4", [s](int v) { s->setWorldHardMode(v, 4); }, [s] { return int(s->isWorldHardMode(4)); },
         1},
        {"notification_stamina_recovered", [s](int v) { s->setSystemNotifEnabled(v); },
         [s] { return int(s->isSystemNotifEnabled()); }, 1},
        {"nightmode", [s](int v) { s->setNightmodeEnabled(v); }, [s] { return int(s->isNightmodeEnabled()); }, 1},
        {"review_condition_stage_id", [s](int v) { s->setReviewConditionStageId(v); },
         [s] { return s->getReviewConditionStageId(); }, 1201},
        {"registered_at", [s](int v) { s->setRegisteredAt(v); }, [s] { return s->getRegisteredAt(); }, 1700000000},
        {"install_date_1.2.3", [s](int v) { s->setInstallDate("1.2.3", v); },
         [s] { return s->getInstallDate("1.2.3"); }, 1704067200},
        {"no_more_review_1.2.3", [s](int v) { s->setNoMoreReview("1.2.3", v); },
         [s] { return int(s->getNoMoreReview("1.2.3")); }, 1},
        {"monster_sort_2", [s](int v) { s->setSortOrder(v, SaveDataManager::DeckEdit); },
         [s] { return s->getSortOrder(SaveDataManager::DeckEdit); }, 3},
        {"known_kiv_1042", [s](int v) { s->setKnownKivId(1042, v); }, [s] { return int(s->isKnownKivId(1042)); }, 1},
        {"sound_bgm_volume", [s](int v) { s->setBGMVolume(v / 100.0f); },
         [s] { return int(s->getBGMVolume() * 100 + 0.5f); }, 25},
        {"sound_se_volume", [s](int v) { s->setSEVolume(v / 100.0f); },
         [s] { return int(s->getSEVolume() * 100 + 0.5f); }, 75},
    };
}

struct TextSetting {
    const char* key;
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
    std::string value;
};

// Texts that stay readable in UserDefault, unlike the credentials below.
std::vector<TextSetting> plainTextSettings() {
    SaveDataManager* s = SaveDataManager::getInstance();
    return {
        {"first_install_version", [s](const std::string& v) { s->setFirstInstallVersion(v); },
         [s] { return s->getFirstInstallVersion(); }, "2.4.0"},
        {"registered_device_token", [s](const std::string& v) { s->setDeviceToken(v); },
         [s] { return s->getDeviceToken(); }, "push-token-77f1"},
        {"my_custom_vorl_3", [s](const std::string& v) { s->setMyVorl(v, 3); }, [s] { return s->getMyVorl(3); },
         "いくぞ！"},
    };
}

// Values that belong in SecureStore alone; the tests also check that the plain store holds nothing
// under these keys.
std::vector<TextSetting> credentialSettings() {
    SaveDataManager* s = SaveDataManager::getInstance();
    return {
        {"__account_id__", [s](const std::string& v) { s->setAccountId(v); }, [s] { return s->getAccountId(); },
         "acct-5e1f0c"},
        {"session_id", [s](const std::string& v) { s->setSessionId(v); }, [s] { return s->getSessionId(); },
         "sess-9b27d4"},
        {"transfer_token", [s](const std::string& v) { s->setTransferToken(v); },
         [s] { return s->getTransferToken(); }, "xfer-c03a88"},
    };
}

TEST_F(SaveDataManagerTest, AnEmptyStoreReadsTheDefaults) {
    // Matched to numberSettings() by position, so a setting added there needs its default at the
    // same place here. The size check catches a missing entry but not a swapped one. The three 1s
    // are the selected world, latest world and latest area; the two 100s are the volumes in
    // percent.
    const std::vector<int> numberDefaults = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100};
    const std::vector<NumberSetting> numbers = numberSettings();
    ASSERT_EQ(numbers.size(), numberDefaults.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i].get(), numberDefaults[i]) << numbers[i].key;

    for (const TextSetting& setting : credentialSettings()) EXPECT_EQ(setting.get(), "") << setting.key;
    EXPECT_EQ(settings()->getFirstInstallVersion(), "");
    EXPECT_EQ(settings()->getDeviceToken(), "");
    EXPECT_EQ(settings()->getBGMVolume(), 1.0f);
    EXPECT_EQ(settings()->getSEVolume(), 1.0f);

    // Unset night times read as noon with an empty date. A tm_mday of 0 is no real day, so such a
    // record differs from one built on today's date.
    for (const std::tm& night : {settings()->getNightmodeStartTime(), settings()->getNightmodeEndTime()}) {
        EXPECT_EQ(night.tm_hour, 12);
        EXPECT_EQ(night.tm_min, 0);
        EXPECT_EQ(night.tm_sec, 0);
        EXPECT_EQ(night.tm_mday, 0);
        EXPECT_EQ(night.tm_mon, 0);
        EXPECT_EQ(night.tm_year, 0);
    }
}

TEST_F(SaveDataManagerTest, EveryValueIsWrittenUnderItsKeyAndFoundAfterReopening) {
    for (const NumberSetting& setting : numberSettings()) {
        setting.set(setting.value);
        // Read from the store and not through the getter: no account is set yet, and getUserId
        // would answer 0 although the id is written.
        EXPECT_EQ(store()->getIntegerForKey(setting.key, -999), setting.value) << setting.key;
    }
    for (const TextSetting& setting : plainTextSettings()) {
        setting.set(setting.value);
        EXPECT_EQ(plainText(setting.key), setting.value) << setting.key;
    }
    for (const TextSetting& setting : credentialSettings()) {
        setting.set(setting.value);
        EXPECT_EQ(secure()->get(setting.key), std::optional<std::string>(setting.value)) << setting.key;
        // The credential must not be left readable beside the protected copy.
        EXPECT_EQ(plainText(setting.key), kAbsent) << setting.key;
    }
    std::tm start{};
    start.tm_hour = 23;
    start.tm_min = 15;
    settings()->setNightmodeStartTime(start);
    std::tm end{};
    end.tm_hour = 6;
    end.tm_min = 45;
    settings()->setNightmodeEndTime(end);

    reopen();

    // The user id is found now because the account was stored along with it before the restart.
    for (const NumberSetting& setting : numberSettings()) EXPECT_EQ(setting.get(), setting.value) << setting.key;
    for (const TextSetting& setting : plainTextSettings()) EXPECT_EQ(setting.get(), setting.value) << setting.key;
    for (const TextSetting& setting : credentialSettings()) EXPECT_EQ(setting.get(), setting.value) << setting.key;
    // Hour and minute have a key each, and -9 is neither a valid hour nor a valid minute, so a
    // missing key would stand out.
    EXPECT_EQ(store()->getIntegerForKey("nightmode_start_timestamp_h", -9), 23);
    EXPECT_EQ(store()->getIntegerForKey("nightmode_start_timestamp_m", -9), 15);
    EXPECT_EQ(settings()->getNightmodeStartTime().tm_hour, 23);
    EXPECT_EQ(settings()->getNightmodeStartTime().tm_min, 15);
    EXPECT_EQ(settings()->getNightmodeEndTime().tm_hour, 6);
    EXPECT_EQ(settings()->getNightmodeEndTime().tm_min, 45);
}

TEST_F(SaveDataManagerTest, VolumesAreKeptAsTruncatedPercentsCappedAt100) {
    struct Case {
        float volume;
        int stored;
    };
    // Fractions of a percent are dropped, not rounded: 0.999 gives 99 and 0.009 gives 0. The cap
    // works upwards only, so -0.25 is kept as -25, and -1e20, far outside an int, must end at
    // INT_MIN. As a float, 0.29 lies slightly below its decimal value; multiplied in double it
    // would be 28.999999 and be cut to 28, and 0.7 would fall to 69 likewise. These rows demand 29
    // and 70.
    const std::vector<Case> cases = {{0.999f, 99}, {1.5f, 100}, {1.0f, 100}, {0.5f, 50},
                                     {0.0f, 0},    {0.009f, 0}, {-0.25f, -25}, {-1e20f, INT_MIN},
                                     {70 / 100.0f, 70}, {29 / 100.0f, 29}};
    for (const Case& c : cases) {
        settings()->setBGMVolume(c.volume);
        settings()->setSEVolume(c.volume);
        EXPECT_EQ(store()->getIntegerForKey("sound_bgm_volume", -999), c.stored) << c.volume;
        EXPECT_EQ(store()->getIntegerForKey("sound_se_volume", -999), c.stored) << c.volume;
        EXPECT_FLOAT_EQ(settings()->getBGMVolume(), static_cast<float>(c.stored) / 100) << c.volume;
        EXPECT_FLOAT_EQ(settings()->getSEVolume(), static_cast<float>(c.stored) / 100) << c.volume;
    }
}

TEST_F(SaveDataManagerTest, TheSoundSwitchOfAnOlderClientSilencesBothVolumesOnce) {
    // The old client kept its volumes beside a separate switch, so the levels are still there
    // while the sound is off.
    store()->setIntegerForKey("sound_bgm_volume", 80);
    store()->setIntegerForKey("sound_se_volume", 70);
    store()->setBoolForKey("sound_disabled", true);

    EXPECT_EQ(settings()->getBGMVolume(), 0.0f);
    EXPECT_EQ(settings()->getSEVolume(), 0.0f);
    // The default here is true, so a deleted key would fail: the switch must be stored as false.
    // Left on, it would silence the player again at each start.
    EXPECT_FALSE(store()->getBoolForKey("sound_disabled", true));

    // The zeros now come from the file, so they were written and not just returned. With the
    // switch spent, a new music volume of 0.6 holds while the effects stay at 0.
    reopen();
    EXPECT_EQ(settings()->getBGMVolume(), 0.0f);
    settings()->setBGMVolume(0.6f);
    EXPECT_FLOAT_EQ(settings()->getBGMVolume(), 0.6f);
    EXPECT_EQ(settings()->getSEVolume(), 0.0f);
}

TEST_F(SaveDataManagerTest, MapPositionsStoredBelowOneReadAsOne) {
    struct Case {
        const char* key;
        std::function<int()> get;
    };
    const std::vector<Case> cases = {
        {"selected_world_id", [] { return SaveDataManager::getInstance()->getSelectedWorldId(); }},
        {"latest_world_id", [] { return SaveDataManager::getInstance()->getLatestWorldId(); }},
        {"latest_area_of_world_2", [] { return SaveDataManager::getInstance()->getLatestAreaId(2); }},
    };
    for (const Case& c : cases) {
        // Written past the setters, since the lower bound is applied on reading. The getters also
        // see each change at once, so these values are not cached.
        for (int stored : {0, -3}) {
            store()->setIntegerForKey(c.key, stored);
            EXPECT_EQ(c.get(), 1) << c.key << " " << stored;
        }
        store()->setIntegerForKey(c.key, 9);
        EXPECT_EQ(c.get(), 9) << c.key;
    }
}

TEST_F(SaveDataManagerTest, WorldMinusOneIsNeverHardAndNeverWritten) {
    settings()->setWorldHardMode(true, -1);
    // The unlikely default shows that no key was made at all, not even one holding false.
    EXPECT_EQ(store()->getIntegerForKey("hard_mode_world_-1", -999), -999);

    // Even a flag planted under that key is ignored: the getter answers for world -1 without
    // regard to the store. World 0 is an ordinary world and shows where the exception ends.
    store()->setBoolForKey("hard_mode_world_-1", true);
    EXPECT_FALSE(settings()->isWorldHardMode(-1));

    settings()->setWorldHardMode(true, 0);
    EXPECT_TRUE(settings()->isWorldHardMode(0));
}

TEST_F(SaveDataManagerTest, SortOrdersAreCachedAndWrittenOnlyWhenTheyChange) {
    settings()->setSortOrder(3, SaveDataManager::DeckEdit);
    // The number in the key is the sort type: 2 for DeckEdit, and 8 for Sale further down.
    EXPECT_EQ(store()->getIntegerForKey("monster_sort_2"), 3);

    // Something else rewrites the key; an equal order is not written again and the cache holds.
    store()->setIntegerForKey("monster_sort_2", 7);
    // 3 equals the cached order, so the setter writes nothing and the 7 planted above survives. An
    // order of 4 differs and does reach the store.
    settings()->setSortOrder(3, SaveDataManager::DeckEdit);
    EXPECT_EQ(store()->getIntegerForKey("monster_sort_2"), 7);
    EXPECT_EQ(settings()->getSortOrder(SaveDataManager::DeckEdit), 3);

    settings()->setSortOrder(4, SaveDataManager::DeckEdit);
    EXPECT_EQ(store()->getIntegerForKey("monster_sort_2"), 4);

    // A first read caches what the store holds then.
    store()->setIntegerForKey("monster_sort_8", 5);
    EXPECT_EQ(settings()->getSortOrder(SaveDataManager::Sale), 5);
    store()->setIntegerForKey("monster_sort_8", 9);
    // The 5 cached by the first read still answers although the store now holds 9. Code that
    // writes the key directly will not be noticed while this instance lives.
    EXPECT_EQ(settings()->getSortOrder(SaveDataManager::Sale), 5);
}

TEST_F(SaveDataManagerTest, SortTypesOutsideTheCacheGoToTheStore) {
    // Sale, type 8, is cached, so 9 lies just beyond it and -1 just before the first type. These
    // must not index the cache; they are read and written in the store under their own keys.
    for (int type : {-1, 9, 1000}) {
        settings()->setSortOrder(2, type);
        EXPECT_EQ(settings()->getSortOrder(type), 2) << type;
        EXPECT_EQ(store()->getIntegerForKey("monster_sort_" + std::to_string(type)), 2) << type;
    }
}

TEST_F(SaveDataManagerTest, VorlPhrasesFallBackToTheBuiltInOnes) {
    // The getter judges stored phrases by this word list, so it has to be in place before they are
    // read.
    kivtest::writeWordList(harness.resourcePath(), "ばか\n");
    const std::vector<std::string> builtIn = {"連携イケー(・∀・)", "やってやんよヽ(`Д´)ノ", "やばい！",
                                              "まだいける！",      "どんまい",              "只今、参上！"};
    // Phrases are numbered 0 to 5; the numbers on either side give no phrase instead of reading
    // past the list.
    for (int n = 0; n < 6; ++n) EXPECT_EQ(settings()->getMyVorl(n), builtIn[n]) << n;
    EXPECT_EQ(settings()->getMyVorl(-1), "");
    EXPECT_EQ(settings()->getMyVorl(6), "");

    // The loop above has filled the cache, so values put in the store now would go unseen without
    // a restart.
    reopen();
    store()->setStringForKey("my_custom_vorl_0", "");
    // The listed word stands in the middle of a longer phrase and still rejects it: phrase 1 falls
    // back to the built-in one. Phrase 2 holds no listed word and is used as stored.
    store()->setStringForKey("my_custom_vorl_1", "この ばか め");
    store()->setStringForKey("my_custom_vorl_2", "たのんだ！");
    EXPECT_EQ(settings()->getMyVorl(0), builtIn[0]);
    EXPECT_EQ(settings()->getMyVorl(1), builtIn[1]);
    EXPECT_EQ(settings()->getMyVorl(2), "たのんだ！");

    // Cached: a later change of the store is not seen; a write through the class is.
    store()->setStringForKey("my_custom_vorl_2", "ほかの");
    EXPECT_EQ(settings()->getMyVorl(2), "たのんだ！");
    settings()->setMyVorl("まかせて", 2);
    EXPECT_EQ(settings()->getMyVorl(2), "まかせて");
    EXPECT_EQ(plainText("my_custom_vorl_2"), "まかせて");

    // 6 is one past the last phrase, so the setter must drop it without creating a key.
    settings()->setMyVorl("x", 6);
    EXPECT_EQ(plainText("my_custom_vorl_6"), kAbsent);
}

TEST_F(SaveDataManagerTest, NightTimesTakeTodayWithTheStoredHourAndMinute) {
    // 2024-03-05 21:10:45 at +09:00.
    engine::testing::setWallClock(1709640645000);
    // Only hour and minute are filled in, as they are all that is kept; the rest of the record is
    // rebuilt on reading.
    std::tm start{};
    start.tm_hour = 22;
    start.tm_min = 30;
    settings()->setNightmodeStartTime(start);

    const std::tm read = settings()->getNightmodeStartTime();
    // std::tm counts years from 1900 and months from 0, so March 2024 is 124 and 2. Day and
    // seconds come from the clock set above, which is why the seconds read 45 and not 0.
    EXPECT_EQ(read.tm_year, 124);
    EXPECT_EQ(read.tm_mon, 2);
    EXPECT_EQ(read.tm_mday, 5);
    EXPECT_EQ(read.tm_hour, 22);
    EXPECT_EQ(read.tm_min, 30);
    EXPECT_EQ(read.tm_sec, 45);
    EXPECT_EQ(logs().count("setNightmodeStartTime\\(.*\\):[0-9]+ h : 22, m : 30\n$"), 1u);

    // Either half unset or negative: the default record.
    struct Case {
        int hour;
        int minute;
    };
    // One bad half is enough to discard both: a stored hour of 22 with minute -1 gives 12:00, not
    // 22:00.
    for (const Case& c : std::vector<Case>{{-1, 30}, {22, -1}, {-5, -5}}) {
        store()->setIntegerForKey("nightmode_end_timestamp_h", c.hour);
        store()->setIntegerForKey("nightmode_end_timestamp_m", c.minute);
        const std::tm end = settings()->getNightmodeEndTime();
        EXPECT_EQ(end.tm_hour, 12) << c.hour << ":" << c.minute;
        EXPECT_EQ(end.tm_min, 0) << c.hour << ":" << c.minute;
        EXPECT_EQ(end.tm_mday, 0) << c.hour << ":" << c.minute;
    }
    store()->deleteValueForKey("nightmode_end_timestamp_m");
    EXPECT_EQ(settings()->getNightmodeEndTime().tm_hour, 12);
}

TEST_F(SaveDataManagerTest, CredentialsOfAnEarlierInstallMoveToTheProtectedStore) {
    for (const TextSetting& setting : credentialSettings()) {
        // Planted directly, as an install without the protected store would have left it. A single
        // read then does the whole move: it returns the value, stores it protected and deletes the
        // plain entry.
        store()->setStringForKey(setting.key, setting.value);

        EXPECT_EQ(setting.get(), setting.value) << setting.key;
        EXPECT_EQ(secure()->get(setting.key), std::optional<std::string>(setting.value)) << setting.key;
        EXPECT_EQ(plainText(setting.key), kAbsent) << setting.key;
    }
    // After a restart the plain entries are gone, so these answers can only come from the
    // protected store.
    reopen();
    for (const TextSetting& setting : credentialSettings()) EXPECT_EQ(setting.get(), setting.value) << setting.key;
}

TEST_F(SaveDataManagerTest, TheProtectedValueWinsAndAWriteLeavesNoPlainCopy) {
    // A value already in the protected store is the answer, and the plain entry under the same key
    // is not asked. Otherwise an old copy could replace a newer credential.
    secure()->set("session_id", "");
    store()->setStringForKey("session_id", "stale-plain");
    EXPECT_EQ(settings()->getSessionId(), "");

    store()->setStringForKey("__account_id__", "old-plain");
    settings()->setAccountId("new-account");
    // Writing also has to clear the plain copy, since no read came first that would have moved it.
    EXPECT_EQ(plainText("__account_id__"), kAbsent);
    EXPECT_EQ(settings()->getAccountId(), "new-account");
}

TEST_F(SaveDataManagerTest, ADamagedCredentialStoreReadsAsNoPlayerAtAll) {
    const std::string credentials = harness.writablePath() + "private/credentials.sqlite3";
    for (const engine::testing::FileDamage damage : engine::testing::allFileDamages()) {
        SCOPED_TRACE(engine::testing::nameOf(damage));
        settings()->setUserId(77);
        // Asserted because the check after the damage means nothing unless there was a credential
        // to lose.
        ASSERT_TRUE(settings()->setAccountId("acct-77"));
        ASSERT_TRUE(settings()->setSessionId("sess-77"));
        ASSERT_EQ(settings()->getUserId(), 77);
        // Closes the store and empties the caches before the file is damaged; otherwise the values
        // could still be answered from memory.
        reopen();
        ASSERT_TRUE(engine::testing::damageFile(credentials, damage));

        // The id 77 sits in the undamaged plain store, yet it must read as 0: an id whose account
        // is lost cannot sign requests, and the game has to treat the player as new.
        EXPECT_EQ(settings()->getUserId(), 0);
        EXPECT_EQ(settings()->getAccountId(), "");
        EXPECT_EQ(settings()->getSessionId(), "");
        // The new-player road registers again, and the new account holds.
        ASSERT_TRUE(settings()->setAccountId("acct-78"));
        settings()->setUserId(78);
        // The second restart shows that the new account reached the file, so the store is usable
        // again after the damage. The next kind of damage then starts from a working store.
        reopen();
        EXPECT_EQ(settings()->getUserId(), 78);
        EXPECT_EQ(settings()->getAccountId(), "acct-78");
    }
    // Looked at after all rounds, so messages logged while opening or repairing a damaged store
    // are covered too.
    for (const char* secret : {"acct-77", "sess-77", "acct-78"}) EXPECT_FALSE(logs().contains(secret)) << secret;
}

TEST_F(SaveDataManagerTest, AUserIdWithoutAnAccountIsNoPlayer) {
    settings()->setUserId(5);
    // The id is stored but held back while no account goes with it.
    EXPECT_EQ(settings()->getUserId(), 0);
    ASSERT_TRUE(settings()->setAccountId(""));
    EXPECT_EQ(settings()->getUserId(), 0);
    // An account kept by an earlier install in the plain store counts.
    store()->setStringForKey("__account_id__", "acct-plain");
    // The protected entry would win over the plain one, so it has to go before the plain account
    // can count.
    secure()->remove("__account_id__");
    // The 5 written at the start was in the store all along and shows again once an account
    // exists.
    EXPECT_EQ(settings()->getUserId(), 5);
}

TEST_F(SaveDataManagerTest, NoCredentialOrPushTokenReachesTheLog) {
    // Planted as a plain value first, so the move to the protected store is covered as well as
    // ordinary reads and writes.
    store()->setStringForKey("transfer_token", "xfer-c03a88");
    settings()->getTransferToken();
    for (const TextSetting& setting : credentialSettings()) {
        setting.set(setting.value);
        setting.get();
    }
    settings()->setDeviceToken("push-token-77f1");
    settings()->getDeviceToken();

    for (const char* secret : {"acct-5e1f0c", "sess-9b27d4", "xfer-c03a88", "push-token-77f1"}) {
        EXPECT_FALSE(logs().contains(secret)) << secret;
    }
}

TEST_F(SaveDataManagerTest, SettersOfInstallAndNotificationFactsLogTheirValues) {
    settings()->setSystemNotifEnabled(true);
    settings()->setNightmodeEnabled(false);
    settings()->setRegisteredAt(1700000000);
    settings()->setFirstInstallVersion("2.4.0");
    settings()->setInstallDate("2.4.0", 1704067200);

    // Regular expressions, so brackets and dots are escaped. The source line is matched as [0-9]+,
    // which lets the setters move within their file, and string parameters as .*, since their
    // printed type can vary. Flags appear as 1 or 0.
    const std::vector<std::string> patterns = {
        "setSystemNotifEnabled\\(bool\\):[0-9]+ enabled : 1\n$",
        "setNightmodeEnabled\\(bool\\):[0-9]+ enabled : 0\n$",
        "setRegisteredAt\\(int\\):[0-9]+ 1700000000\n$",
        "setFirstInstallVersion\\(.*\\):[0-9]+ 2\\.4\\.0\n$",
        "setInstallDate\\(.*\\):[0-9]+ 2\\.4\\.0 1704067200\n$",
    };
    // Exactly one match each: a setter that logs twice fails as much as one that stays silent.
    for (const std::string& pattern : patterns) EXPECT_EQ(logs().count(pattern), 1u) << pattern;
}

}  // namespace
