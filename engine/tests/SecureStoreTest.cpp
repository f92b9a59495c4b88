/*
 * Checks a key-value store for credentials kept in a private SQLite file: what it returns, what it
 * leaves on disk and in the logs, and how it gets through damage, failed writes and a killed
 * process. Many tests write through the singleton, destroy it, change or inspect the file from
 * outside, and let the next getInstance build a fresh store over it. Log checks clear the capture
 * just before the step of interest, so that only its lines count.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <android/log.h>

#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Captures.h"
#include "engine/testing/FileDamage.h"
#include "engine/testing/FileSizeLimit.h"
#include "engine/testing/Seams.h"
#include "engine/tests/PlatformFixture.h"

namespace engine {
namespace {

// Distinctive enough that finding it in a log line or in a file's bytes can only mean that the
// value got there.
constexpr const char* kSecret = "tok-5f2b9c0e-secret";

class SecureStoreTest : public testing::PlatformFixture {
protected:
    // Asks for the instance on each call, since a kept pointer would dangle after destroyInstance.
    SecureStore* store() { return SecureStore::getInstance(); }
    std::string directory() const { return writable() + "private"; }
    std::string databasePath() const { return directory() + "/credentials.sqlite3"; }

    // Values read after this come from a new instance, so they must have reached the file and not
    // just the old instance's memory.
    void reopen() {
        SecureStore::destroyInstance();
        SecureStore::getInstance();
    }
};

// Keeps the nine permission bits. If stat fails, the expectation reports it and the zeroed struct
// gives 0, which matches none of the expected modes.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// A file that cannot be opened gives an empty string, so a search that finds nothing proves little
// unless the file is known to be there.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expectNoLineMentions(const std::string& text) {
    for (const LogLine& line : LogCapture::getInstance().lines()) {
        EXPECT_EQ(line.text.find(text), std::string::npos) << line.text;
    }
}

TEST_F(SecureStoreTest, TellsAbsentFromEmptyAcrossReopening) {
    // A key that was never set gives nullopt, while an empty value gives an empty string; the
    // difference has to survive the file.
    EXPECT_EQ(store()->get("token"), std::nullopt);
    ASSERT_TRUE(store()->set("token", ""));
    reopen();
    EXPECT_EQ(store()->get("token"), std::optional<std::string>(""));

    ASSERT_TRUE(store()->set("token", kSecret));
    // This key ends a quoted string and continues as SQL, so it comes back intact only if keys are
    // handled as data and never as part of a statement.
    ASSERT_TRUE(store()->set("user'; DROP TABLE kv; --", "id-1"));
    reopen();
    EXPECT_EQ(store()->get("token"), std::optional<std::string>(kSecret));
    EXPECT_EQ(store()->get("user'; DROP TABLE kv; --"), std::optional<std::string>("id-1"));

    ASSERT_TRUE(store()->remove("token"));
    // Removing an absent key counts as success, since the wanted state already holds.
    EXPECT_TRUE(store()->remove("never-set"));
    EXPECT_EQ(store()->get("token"), std::nullopt);
    reopen();
    EXPECT_EQ(store()->get("token"), std::nullopt);
    EXPECT_EQ(store()->get("user'; DROP TABLE kv; --"), std::optional<std::string>("id-1"));
}

TEST_F(SecureStoreTest, PrivateDirectoryAndFile) {
    ASSERT_TRUE(store()->set("token", kSecret));
    EXPECT_EQ(modeOf(directory()), 0700u);
    EXPECT_EQ(modeOf(databasePath()), 0600u);
}

TEST_F(SecureStoreTest, WiderPermissionsFoundAreNarrowedWithAWarningNamingNoValue) {
    ASSERT_TRUE(store()->set("token", kSecret));
    // The modes are widened while no store exists, so the get below has to notice them as it opens
    // the file.
    SecureStore::destroyInstance();
    ASSERT_EQ(::chmod(directory().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(databasePath().c_str(), 0644), 0);
    LogCapture::getInstance().clear();

    EXPECT_EQ(store()->get("token"), std::optional<std::string>(kSecret));
    EXPECT_EQ(modeOf(directory()), 0700u);
    EXPECT_EQ(modeOf(databasePath()), 0600u);
    std::size_t warnings = 0;
    for (const LogLine& line : LogCapture::getInstance().lines()) {
        if (line.tag == "engine" && line.priority == ANDROID_LOG_WARN) ++warnings;
    }
    // One warning for the directory and one for the file.
    EXPECT_EQ(warnings, 2u);
    expectNoLineMentions(kSecret);
    expectNoLineMentions("token");
}

TEST_F(SecureStoreTest, ValuesStayOutOfLogsAndTheUserDefaults) {
    UserDefault::getInstance()->setStringForKey("volume", "high");
    ASSERT_TRUE(store()->set("token", kSecret));
    EXPECT_EQ(store()->get("token"), std::optional<std::string>(kSecret));
    UserDefault::destroyInstance();
    EXPECT_EQ(fileBytes(writable() + "userdefault.sqlite3").find(kSecret), std::string::npos);
    // The store keeps the value as readable bytes. This also shows that the search can find it,
    // which gives the check after the removal its meaning.
    EXPECT_NE(fileBytes(databasePath()).find(kSecret), std::string::npos);

    ASSERT_TRUE(store()->remove("token"));
    SecureStore::destroyInstance();
    EXPECT_EQ(fileBytes(databasePath()).find(kSecret), std::string::npos) << "a removed value is overwritten";
    expectNoLineMentions(kSecret);
}

// The files set aside beside the store.
std::vector<std::string> filesSetAside(const std::string& directory) {
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (name.rfind("credentials.sqlite3.damaged-", 0) == 0) aside.push_back(entry.path().string());
    }
    return aside;
}

std::size_t warningsAndErrors() {
    std::size_t count = 0;
    // Android priorities rise with severity, so this takes in errors and fatal lines too, whatever
    // their tag. The comparison adds 0 or 1.
    for (const LogLine& line : LogCapture::getInstance().lines()) count += line.priority >= ANDROID_LOG_WARN;
    return count;
}

TEST_F(SecureStoreTest, ADamagedFileIsSetAsideAndANewStoreTakesItsPlace) {
    testing::setWallClock(1735787045000);  // 2025-01-02 03:04:05 UTC
    for (const testing::FileDamage damage : testing::allFileDamages()) {
        SCOPED_TRACE(testing::nameOf(damage));
        SecureStore::destroyInstance();
        // The clock is set once for all kinds of damage, so a file set aside in the previous round
        // would bear the name expected in this one.
        std::filesystem::remove_all(directory());
        ASSERT_TRUE(store()->set("token", kSecret));
        ASSERT_TRUE(store()->set("session", "sess-1"));
        SecureStore::destroyInstance();
        ASSERT_TRUE(testing::damageFile(databasePath(), damage));
        // Taken after the damage, to show below that the file was moved aside unchanged, not
        // repaired or rewritten.
        const std::string damagedBytes = fileBytes(databasePath());
        LogCapture::getInstance().clear();

        EXPECT_EQ(store()->get("token"), std::nullopt);
        EXPECT_TRUE(store()->set("token", "tok-new"));
        reopen();
        EXPECT_EQ(store()->get("token"), std::optional<std::string>("tok-new"));
        // Nothing is salvaged from the damaged file: a key not written again is absent.
        EXPECT_EQ(store()->get("session"), std::nullopt);

        const std::vector<std::string> aside = filesSetAside(directory());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0], databasePath() + ".damaged-20250102-030405");
        EXPECT_EQ(modeOf(aside[0]), 0600u);
        EXPECT_EQ(fileBytes(aside[0]), damagedBytes);
        // The count spans the damaged opening and the later reopening, so the new store must open
        // without complaint.
        EXPECT_EQ(warningsAndErrors(), 1u);
        EXPECT_TRUE(testing::logs().contains("credential store: the file was damaged"));
        expectNoLineMentions(kSecret);
        expectNoLineMentions("token");
    }
}

TEST_F(SecureStoreTest, DamageFoundWhileInUseIsSetAsideAndTheWriteGoesToTheNewStore) {
    ASSERT_TRUE(store()->set("token", kSecret));
    // The store is still open here, so the damage shows up in the middle of a set. That call has
    // to move the file away, start a new one and store its value there before it returns true.
    ASSERT_TRUE(testing::damageFile(databasePath(), testing::FileDamage::Garbage));
    ASSERT_TRUE(store()->set("token", "tok-new"));
    EXPECT_EQ(store()->get("token"), std::optional<std::string>("tok-new"));
    EXPECT_EQ(filesSetAside(directory()).size(), 1u);
    reopen();
    EXPECT_EQ(store()->get("token"), std::optional<std::string>("tok-new"));
    // Still one: the replacement was sound and was not set aside in turn.
    EXPECT_EQ(filesSetAside(directory()).size(), 1u);
}

TEST_F(SecureStoreTest, AWriteThatCannotReachTheDiskFailsAndKeepsTheOldValue) {
    ASSERT_TRUE(store()->set("token", kSecret));
    {
        // The limit lasts until the closing brace, so the reads below run without it and show that
        // neither failed call touched the old value.
        testing::FileSizeLimit limit(0);  // not even a journal can be started
        EXPECT_FALSE(store()->set("token", "tok-new"));
        EXPECT_FALSE(store()->remove("token"));
    }
    EXPECT_TRUE(filesSetAside(directory()).empty()) << "a full disk is no damage";
    EXPECT_EQ(store()->get("token"), std::optional<std::string>(kSecret));
    reopen();
    EXPECT_EQ(store()->get("token"), std::optional<std::string>(kSecret));
}

TEST_F(SecureStoreTest, AKillDuringABurstOfWritesLosesNoAcknowledgedValue) {
    SecureStore::destroyInstance();  // the child must not share an open connection
    int acknowledged[2];
    ASSERT_EQ(::pipe(acknowledged), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acknowledged[0]);
        // A number goes into the pipe only after both values are stored, session before account,
        // so whatever the parent reads must be on disk. A failure leaves through _exit, which
        // skips the test program's own shutdown in the child.
        for (std::uint32_t n = 1;; ++n) {
            const bool stored = SecureStore::getInstance()->set("session", "sess-" + std::to_string(n)) &&
                                SecureStore::getInstance()->set("account", "acct-" + std::to_string(n));
            if (!stored || ::write(acknowledged[1], &n, sizeof n) != sizeof n) ::_exit(3);
        }
    }
    ::close(acknowledged[1]);
    std::uint32_t last = 0;
    // Waits for 50 finished rounds so that the kill lands amid steady writing. If the child gives
    // up early, the read returns 0 and the assertion fails instead of hanging, because the parent
    // has closed its own write end.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(::read(acknowledged[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells the kill apart from the child's own exit with status 3 after a failed write.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Acknowledgements still in the pipe came after `last`.
    std::uint32_t later = 0;
    while (::read(acknowledged[0], &later, sizeof later) == static_cast<ssize_t>(sizeof later)) last = later;
    ::close(acknowledged[0]);

    LogCapture::getInstance().clear();
    const std::optional<std::string> session = store()->get("session");
    const std::optional<std::string> account = store()->get("account");
    ASSERT_TRUE(session.has_value());
    ASSERT_TRUE(account.has_value());
    // Both prefixes, "sess-" and "acct-", are five characters long.
    const unsigned long sessionNumber = std::stoul(session->substr(5));
    const unsigned long accountNumber = std::stoul(account->substr(5));
    // With last = 120 the kill can fall before, between or after the two writes of round 121,
    // leaving session and account at 120 and 120, 121 and 120, or 121 and 121. An account below
    // 120 would be an acknowledged write lost.
    EXPECT_GE(accountNumber, last);
    EXPECT_LE(accountNumber, last + 1);
    EXPECT_TRUE(sessionNumber == accountNumber || sessionNumber == accountNumber + 1);
    EXPECT_TRUE(filesSetAside(directory()).empty());
    EXPECT_EQ(warningsAndErrors(), 0u);
}

TEST_F(SecureStoreTest, UnusableLocationFailsWithAnError) {
    // Existing singletons go first, so the store under test is created after the writable path has
    // changed.
    SingletonRegistry::destroyAll();
    // The temporary stream closes at the end of the statement, so the file exists before the path
    // is pointed at it. A plain file cannot hold the store's directory.
    std::ofstream(outside() + "plainfile") << "x";
    FileUtils::getInstance()->setWritablePath(outside() + "plainfile");
    LogCapture::getInstance().clear();
    EXPECT_FALSE(store()->set("token", kSecret));
    EXPECT_EQ(store()->get("token"), std::nullopt);
    bool errorLogged = false;
    for (const LogLine& line : LogCapture::getInstance().lines()) {
        errorLogged |= line.tag == "engine" && line.priority == ANDROID_LOG_ERROR;
    }
    EXPECT_TRUE(errorLogged);
    expectNoLineMentions(kSecret);
}

}  // namespace
}  // namespace engine
