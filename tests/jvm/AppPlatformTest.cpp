/*
 * Checks what the platform functions make of the answers from the Java side. A test sets an answer
 * as text under a Java method's name, calls the native function and compares the converted result;
 * hiding the method shows the fallback value. Opened addresses, stored settings and listener
 * counts serve as evidence where a function returns nothing. The last test goes the other way,
 * from the activity's natives to the settings and the listener.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/AppPlatform.h"
#include "Classes/SaveDataManager.h"
#include "engine/platform/Application.h"
#include "tests/jvm/AndroidSide.h"

namespace {

using engine::testing::javaCalls;
using engine::testing::setJavaAnswer;

class AppPlatformTest : public android_side::AndroidSideTest {
protected:
    static std::vector<std::string> openedUrls() { return engine::Application::getInstance()->getOpenedURLs(); }
};

// The version and the model pass through unchanged, while the OS version gets the prefix
// "Android". The last three values are expected without any Java answer being set.
TEST_F(AppPlatformTest, FactsComeFromTheAndroidSideAnswers) {
    setJavaAnswer("getVersion", "2.3.1");
    setJavaAnswer("getOsVersion", "4.4.2");
    setJavaAnswer("getModel", "SC-04E");

    EXPECT_EQ(AppPlatform::versionString(), "2.3.1");
    EXPECT_EQ(AppPlatform::osVersionString(), "Android4.4.2");
    EXPECT_EQ(AppPlatform::deviceName(), "SC-04E");
    EXPECT_EQ(AppPlatform::osString(), "android");
    EXPECT_EQ(AppPlatform::getIDFA(), "");
    EXPECT_EQ(AppPlatform::getAppScheme(), "");
}

// 1610612736 / 1048576 is exactly 1536, while 1048575, one byte short of a megabyte, gives 0. The
// answer -1 must give 0 and not wrap to a huge unsigned number, and 9007199254740992 gives
// 8589934592, which needs more than 32 bits.
TEST_F(AppPlatformTest, FreeSpaceIsTruncatedToWholeMegabytes) {
    const struct {
        const char* bytes;
        std::uint64_t megabytes;
    } cases[] = {
        {"1610612736", 1536}, {"1048575", 0}, {"1048576", 1}, {"0", 0}, {"-1", 0}, {"9007199254740992", 8589934592ULL},
    };
    for (const auto& c : cases) {
        setJavaAnswer("getFreeDiskSpace", c.bytes);
        EXPECT_EQ(AppPlatform::freeDiskspaceInMegs(), c.megabytes) << c.bytes;
    }
}

TEST_F(AppPlatformTest, AnswersFromTheAndroidSideAreTakenAsGiven) {
    setJavaAnswer("isAppInstalled", "true");
    setJavaAnswer("isSignedIn", "true");

    EXPECT_TRUE(AppPlatform::isAppInstalled("line://"));
    EXPECT_TRUE(AppPlatform::isSignedInToGooglePlay());

    setJavaAnswer("isAppInstalled", "false");
    setJavaAnswer("isSignedIn", "false");

    EXPECT_FALSE(AppPlatform::isAppInstalled("line://"));
    EXPECT_FALSE(AppPlatform::isSignedInToGooglePlay());
}

TEST_F(AppPlatformTest, AMissingMethodGivesTheEmptyAnswer) {
    setJavaAnswer("getVersion", "2.3.1");
    setJavaAnswer("getOsVersion", "4.4.2");
    setJavaAnswer("getModel", "SC-04E");
    setJavaAnswer("getFreeDiskSpace", "1610612736");
    setJavaAnswer("isAppInstalled", "true");
    setJavaAnswer("isSignedIn", "true");
    struct Case {
        const char* classPath;
        const char* method;
        // True when the function returns its fallback. For the OS version that is the bare prefix
        // "Android", not an empty string.
        std::function<bool()> givesEmptyAnswer;
    };
    const std::vector<Case> cases = {
        {android_side::kBridgeClass, "getVersion", [] { return AppPlatform::versionString().empty(); }},
        {android_side::kBridgeClass, "getOsVersion", [] { return AppPlatform::osVersionString() == "Android"; }},
        {android_side::kBridgeClass, "getModel", [] { return AppPlatform::deviceName().empty(); }},
        {android_side::kBridgeClass, "getFreeDiskSpace", [] { return AppPlatform::freeDiskspaceInMegs() == 0; }},
        {android_side::kBridgeClass, "isAppInstalled", [] { return !AppPlatform::isAppInstalled("line://"); }},
        {android_side::kActivityClass, "isSignedIn", [] { return !AppPlatform::isSignedInToGooglePlay(); }},
    };
    for (const auto& c : cases) {
        // Proves first that the answers set above do arrive; without this, a function that
        // returned its fallback in every case would pass too.
        EXPECT_FALSE(c.givesEmptyAnswer()) << c.method << " answers before it is hidden";
        engine::jni::testing::hideMethod(c.classPath, c.method);
        // Discards the call just made, so the record checked below can only come from the attempt
        // with the method hidden.
        javaCalls();
        EXPECT_TRUE(c.givesEmptyAnswer()) << c.method;
        EXPECT_TRUE(javaCalls().empty()) << c.method;
        engine::jni::testing::unhideAll();
    }
}

TEST_F(AppPlatformTest, AnInstalledAppIsOpenedAndAMissingOneIsNot) {
    setJavaAnswer("isAppInstalled", "false");
    EXPECT_FALSE(AppPlatform::launchInstalledApp("community://home"));
    EXPECT_TRUE(openedUrls().empty());

    setJavaAnswer("isAppInstalled", "true");
    EXPECT_TRUE(AppPlatform::launchInstalledApp("community://home"));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"community://home"});
}

TEST_F(AppPlatformTest, StoreAndReviewPagesHandTheEmptyAddressToTheOpener) {
    AppPlatform::launchStore();
    AppPlatform::openReviewPage();

    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"", ""}));
}

// The stored flag is cleared whether or not Java can be told. It is set to true again before the
// second round, since otherwise the last check would pass on the result of the first.
TEST_F(AppPlatformTest, SigningOutStoresFalseEvenWithoutTheActivityMethod) {
    auto* settings = kiv::SaveDataManager::getInstance();
    settings->setLoggedIntoGameServices(true);
    AppPlatform::signOutOfGooglePlay();
    EXPECT_FALSE(settings->isLoggedIntoGameServices());

    settings->setLoggedIntoGameServices(true);
    engine::jni::testing::hideMethod(android_side::kActivityClass, "signOut");
    AppPlatform::signOutOfGooglePlay();
    EXPECT_FALSE(settings->isLoggedIntoGameServices());
}

struct CountingListener : AppPlatform::AppPlatformListener {
    int failed = 0;
    int successful = 0;
    void onSignInToGooglePlayFailed() override { ++failed; }
    void onSignInToGooglePlaySuccessful() override { ++successful; }
};

// The stored flag starts as false, becomes true with the reported success and false again with the
// failure, and the activity reads that same flag back. Each report reaches only its matching
// callback, hence one count of each.
TEST_F(AppPlatformTest, TheActivityReportsTheSignInOutcomeAndReadsTheStoredFlag) {
    CountingListener listener;
    AppPlatform::registerListener(&listener);

    EXPECT_FALSE(android_side::askWasSignedIn());
    android_side::reportSignIn(true);
    EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isLoggedIntoGameServices());
    EXPECT_TRUE(android_side::askWasSignedIn());
    android_side::reportSignIn(false);
    EXPECT_FALSE(android_side::askWasSignedIn());

    // The listener is a local, so it is removed before it goes out of scope.
    AppPlatform::unregisterListener(&listener);
    EXPECT_EQ(listener.successful, 1);
    EXPECT_EQ(listener.failed, 1);
}

}  // namespace
