/*
 * Checks the key-value store behind UserDefault: conversions between kinds, defaults, odd keys,
 * file modes, and what is left after a killed process or a failed write. Most tests set values
 * through store(), read them back, and then call reopen() so that the same reads have to come from
 * the database file. The log capture serves as a second witness, both for errors that must be
 * reported and for values that must not appear.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <android/log.h>

#include "engine/platform/LogCapture.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/FileSizeLimit.h"
#include "engine/tests/PlatformFixture.h"

namespace engine {
namespace {

class UserDefaultTest : public testing::PlatformFixture {
protected:
    UserDefault* store() { return UserDefault::getInstance(); }
    std::string databasePath() const { return writable() + "userdefault.sqlite3"; }

    // Drops the instance and opens a new one, so later reads cannot be answered from the old one's
    // memory. Pointers obtained before this call are stale, which is why the tests call store()
    // afresh each time.
    void reopen() {
        UserDefault::destroyInstance();
        UserDefault::getInstance();
    }
};

unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits and keeps the permissions. If stat fails, the zeroed
    // struct gives 0 next to the failed expectation.
    return info.st_mode & 0777;
}

bool loggedAtLeast(int priority, const std::string& text) {
    for (const LogLine& line : LogCapture::getInstance().lines()) {
        // Android's log priorities rise with severity, so asking for ERROR accepts FATAL as well.
        if (line.tag == "engine" && line.priority >= priority && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// Read back at once (from what the store keeps in memory) and after reopening (from the file).
TEST_F(UserDefaultTest, ConvertsBetweenStoredKindsAtOnceAndAfterReopening) {
    // One stored value and what each of the five getters must make of it.
    struct Case {
        const char* what;
        std::function<void(UserDefault*)> set;
        int asInt;
        bool asBool;
        float asFloat;
        double asDouble;
        std::string asString;
    };
    // 1e300 lies far beyond the largest float, about 3.4e38, so reading it as a float gives
    // infinity.
    const float inf = std::numeric_limits<float>::infinity();
    // Numbers are cut toward zero and clamped to the int range: -2.75 reads as -2 and 1e300 as
    // INT_MAX. Strings are read by their leading number, so "123abc" gives 123; "2e3" is 2 as an
    // int, where reading stops at the e, but 2000 as a double. The string "true" is true as a bool
    // yet 0 as a number. INT_MAX becomes 2147483648 as a float, the nearest value a float can
    // hold.
    const std::vector<Case> cases = {
        {"int 42", [](UserDefault* u) { u->setIntegerForKey("k", 42); }, 42, true, 42.0f, 42.0, "42"},
        {"int -7", [](UserDefault* u) { u->setIntegerForKey("k", -7); }, -7, true, -7.0f, -7.0, "-7"},
        {"int 0", [](UserDefault* u) { u->setIntegerForKey("k", 0); }, 0, false, 0.0f, 0.0, "0"},
        {"int max", [](UserDefault* u) { u->setIntegerForKey("k", INT_MAX); }, INT_MAX, true, 2147483648.0f,
         2147483647.0, "2147483647"},
        {"bool true", [](UserDefault* u) { u->setBoolForKey("k", true); }, 1, true, 1.0f, 1.0, "true"},
        {"bool false", [](UserDefault* u) { u->setBoolForKey("k", false); }, 0, false, 0.0f, 0.0, "false"},
        {"double -2.75", [](UserDefault* u) { u->setDoubleForKey("k", -2.75); }, -2, true, -2.75f, -2.75, "-2.75"},
        {"double 0.1", [](UserDefault* u) { u->setDoubleForKey("k", 0.1); }, 0, true, 0.1f, 0.1, "0.1"},
        {"double 1e300", [](UserDefault* u) { u->setDoubleForKey("k", 1e300); }, INT_MAX, true, inf, 1e300, "1e+300"},
        {"double -1e300", [](UserDefault* u) { u->setDoubleForKey("k", -1e300); }, INT_MIN, true, -inf, -1e300,
         "-1e+300"},
        {"float 0.1", [](UserDefault* u) { u->setFloatForKey("k", 0.1f); }, 0, true, 0.1f, static_cast<double>(0.1f),
         "0.1"},
        {"float 3.9", [](UserDefault* u) { u->setFloatForKey("k", 3.9f); }, 3, true, 3.9f, static_cast<double>(3.9f),
         "3.9"},
        {"float 0", [](UserDefault* u) { u->setFloatForKey("k", 0.0f); }, 0, false, 0.0f, 0.0, "0"},
        {"string digits then text", [](UserDefault* u) { u->setStringForKey("k", "123abc"); }, 123, true, 123.0f,
         123.0, "123abc"},
        {"string negative decimal", [](UserDefault* u) { u->setStringForKey("k", "-45.6"); }, -45, true, -45.6f,
         -45.6, "-45.6"},
        {"string plus sign", [](UserDefault* u) { u->setStringForKey("k", "+8"); }, 8, true, 8.0f, 8.0, "+8"},
        {"string text", [](UserDefault* u) { u->setStringForKey("k", "abc"); }, 0, false, 0.0f, 0.0, "abc"},
        {"string true", [](UserDefault* u) { u->setStringForKey("k", "true"); }, 0, true, 0.0f, 0.0, "true"},
        {"string zero", [](UserDefault* u) { u->setStringForKey("k", "0.0"); }, 0, false, 0.0f, 0.0, "0.0"},
        {"string empty", [](UserDefault* u) { u->setStringForKey("k", ""); }, 0, false, 0.0f, 0.0, ""},
        {"string huge", [](UserDefault* u) { u->setStringForKey("k", "99999999999"); }, INT_MAX, true, 99999999999.0f,
         99999999999.0, "99999999999"},
        {"string exponent", [](UserDefault* u) { u->setStringForKey("k", "2e3"); }, 2, true, 2000.0f, 2000.0, "2e3"},
    };
    for (const Case& c : cases) {
        // All rows share one key, so each set also replaces a value that is often of another kind.
        c.set(store());
        for (const char* when : {"at once", "after reopening"}) {
            EXPECT_EQ(store()->getIntegerForKey("k", 99), c.asInt) << c.what << ", " << when;
            // The default is the opposite of the expected answer, so a getter that wrongly falls
            // back to it fails. The 99s and "default" around it serve the same end, as no row
            // expects them.
            EXPECT_EQ(store()->getBoolForKey("k", !c.asBool), c.asBool) << c.what << ", " << when;
            EXPECT_EQ(store()->getFloatForKey("k", 99.0f), c.asFloat) << c.what << ", " << when;
            EXPECT_EQ(store()->getDoubleForKey("k", 99.0), c.asDouble) << c.what << ", " << when;
            EXPECT_EQ(store()->getStringForKey("k", "default"), c.asString) << c.what << ", " << when;
            reopen();
        }
    }
}

TEST_F(UserDefaultTest, DefaultOnlyWhenAbsent) {
    EXPECT_EQ(store()->getIntegerForKey("n", 5), 5);
    EXPECT_EQ(store()->getBoolForKey("b", true), true);
    EXPECT_EQ(store()->getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(store()->getStringForKey("s", "def"), "def");

    // These values equal zero, false or empty, and must still count as present rather than bring
    // back the defaults.
    store()->setIntegerForKey("n", 0);
    store()->setBoolForKey("b", false);
    store()->setFloatForKey("f", 0.0f);
    store()->setDoubleForKey("d", 0.0);
    store()->setStringForKey("s", "");
    store()->flush();
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("n", 5), 0);
    EXPECT_EQ(store()->getBoolForKey("b", true), false);
    EXPECT_EQ(store()->getFloatForKey("f", 1.5f), 0.0f);
    EXPECT_EQ(store()->getDoubleForKey("d", 2.5), 0.0);
    EXPECT_EQ(store()->getStringForKey("s", "def"), "");

    store()->deleteValueForKey("n");
    // Deleting a key that was never stored must do no harm; the read below still gets its default.
    store()->deleteValueForKey("never-set");
    EXPECT_EQ(store()->getIntegerForKey("n", 5), 5);
    EXPECT_EQ(store()->getIntegerForKey("never-set", 6), 6);
    // The deletion has to reach the file too, or the stored 0 would come back in place of the
    // default 5.
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("n", 5), 5);
    EXPECT_EQ(store()->getStringForKey("s", "def"), "");
}

TEST_F(UserDefaultTest, KeysAndValuesAreDataNeverSql) {
    // Pasted into a statement as text, this key would end the quoted string and drop the table.
    const std::string hostileKey = "x'); DROP TABLE kv; --";
    // The explicit length of 17 keeps the text after the NUL; built from the bare literal, the
    // string would end after 12 characters.
    const std::string binaryValue("quote ' and \0 nul", 17);
    store()->setStringForKey("other", "kept");
    store()->setStringForKey(hostileKey, binaryValue);
    store()->setStringForKey("", "empty key");
    reopen();
    EXPECT_EQ(store()->getStringForKey(hostileKey), binaryValue);
    EXPECT_EQ(store()->getStringForKey("other"), "kept");
    EXPECT_EQ(store()->getStringForKey(""), "empty key");
    // This is the part of the hostile key before its quote. Finding nothing under it shows that
    // the key was not cut there.
    EXPECT_EQ(store()->getStringForKey("x"), "");
}

TEST_F(UserDefaultTest, FilesArePrivateAndNoValueIsLogged) {
    store()->setStringForKey("profile", "super-secret-nickname");
    // A read is included because it must not log the value either.
    store()->getStringForKey("profile");
    EXPECT_EQ(modeOf(databasePath()), 0600u);
    EXPECT_EQ(modeOf(databasePath() + "-wal"), 0600u);  // write-ahead journal in use
    EXPECT_EQ(modeOf(databasePath() + "-shm"), 0600u);
    for (const LogLine& line : LogCapture::getInstance().lines()) {
        EXPECT_EQ(line.text.find("super-secret-nickname"), std::string::npos) << line.text;
    }
}

TEST_F(UserDefaultTest, CommittedSetSurvivesTheProcessBeingKilled) {
    store()->setIntegerForKey("before", 1);
    UserDefault::destroyInstance();  // the child must not share an open connection

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Neither set is followed by a flush, and SIGKILL cannot be caught, so no destructor or
        // exit handler gets to save anything. What the parent finds later must have been committed
        // by the time each set returned.
        UserDefault::getInstance()->setStringForKey("progress", "stage-7");
        UserDefault::getInstance()->setIntegerForKey("before", 2);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have died of the signal itself; had it run on to its exit code 3, the test
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The parent opens its own connection here, after the child is gone. The value 2 shows that an
    // overwrite of an existing key survives as well as a new key.
    EXPECT_EQ(store()->getStringForKey("progress", "lost"), "stage-7");
    EXPECT_EQ(store()->getIntegerForKey("before", 0), 2);
}

TEST_F(UserDefaultTest, FailedWriteLogsAnErrorAndKeepsTheOldValue) {
    store()->setStringForKey("save", "old");
    struct stat wal {};
    // The journal's present size becomes the limit below, so it has to be measured after the first
    // set has written to it.
    ASSERT_EQ(::stat((databasePath() + "-wal").c_str(), &wal), 0);

    // Clears earlier lines, so the error found below comes from the failed write.
    LogCapture::getInstance().clear();
    {
        // Let no file grow past its current size, so the next commit cannot be written.
        testing::FileSizeLimit limit(static_cast<std::uint64_t>(wal.st_size));
        // At 256 KiB the value cannot fit into the room the limit leaves.
        store()->setStringForKey("save", std::string(256 * 1024, 'n'));
    }

    EXPECT_TRUE(loggedAtLeast(ANDROID_LOG_ERROR, "save"));
    // Memory and file must agree: the refused value may not be served now and then vanish on
    // reopening.
    EXPECT_EQ(store()->getStringForKey("save"), "old");
    reopen();
    EXPECT_EQ(store()->getStringForKey("save"), "old");
    // One failed write must not leave the store unusable once the limit's block has closed.
    store()->setStringForKey("save", "new");
    EXPECT_EQ(store()->getStringForKey("save"), "new");
}

}  // namespace
}  // namespace engine
