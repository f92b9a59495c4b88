#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <android/log.h>

#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/tests/PlatformFixture.h"

namespace engine {
namespace {

constexpr const char* kSecret = "tok-5f2b9c0e-secret";

class SecureStoreTest : public testing::PlatformFixture {
protected:
    SecureStore* store() { return SecureStore::getInstance(); }
    std::string directory() const { return writable() + "private"; }
    std::string databasePath() const { return directory() + "/credentials.sqlite3"; }

    void reopen() {
        SecureStore::destroyInstance();
        SecureStore::getInstance();
    }
};

unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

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
    EXPECT_EQ(store()->get("token"), std::nullopt);
    ASSERT_TRUE(store()->set("token", ""));
    reopen();
    EXPECT_EQ(store()->get("token"), std::optional<std::string>(""));

    ASSERT_TRUE(store()->set("token", kSecret));
    ASSERT_TRUE(store()->set("user'; DROP TABLE kv; --", "id-1"));
    reopen();
    EXPECT_EQ(store()->get("token"), std::optional<std::string>(kSecret));
    EXPECT_EQ(store()->get("user'; DROP TABLE kv; --"), std::optional<std::string>("id-1"));

    ASSERT_TRUE(store()->remove("token"));
    EXPECT_TRUE(store()->remove("never-set"));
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
    EXPECT_NE(fileBytes(databasePath()).find(kSecret), std::string::npos);

    ASSERT_TRUE(store()->remove("token"));
    SecureStore::destroyInstance();
    EXPECT_EQ(fileBytes(databasePath()).find(kSecret), std::string::npos) << "a removed value is overwritten";
    expectNoLineMentions(kSecret);
}

TEST_F(SecureStoreTest, UnusableLocationFailsWithAnError) {
    SingletonRegistry::destroyAll();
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
