/*
 * Checks how the outcome of a Google Play sign-in travels through AppPlatform: it is stored in
 * SaveDataManager as the logged-in flag and handed to the registered listeners. The recording
 * listeners append to one shared journal, so a comparison of that journal proves both who was told
 * and in what order. The listener set is static and outlives a test, so the fixture empties it
 * after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AppPlatform.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Harness.h"

namespace {

struct RecordingListener : AppPlatform::AppPlatformListener {
    explicit RecordingListener(std::vector<std::string>* journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    void onSignInToGooglePlayFailed() override { journal->push_back(name + " failed"); }
    void onSignInToGooglePlaySuccessful() override { journal->push_back(name + " successful"); }

    std::vector<std::string>* journal;
    std::string name;
};

class AppPlatformListenerTest : public ::testing::Test {
protected:
    // The listeners are locals of the test bodies, so a pointer left in the static set would
    // dangle into the next test.
    void TearDown() override { AppPlatform::getListeners().clear(); }

    engine::testing::Harness harness;
    std::vector<std::string> journal;
};

TEST_F(AppPlatformListenerTest, RegisteringTwiceAndUnregisteringOnceLeavesNoListener) {
    RecordingListener listener(&journal, "a");
    AppPlatform::registerListener(&listener);
    AppPlatform::registerListener(&listener);
    AppPlatform::unregisterListener(&listener);
    AppPlatform::unregisterListener(&listener);

    AppPlatform::onSignInToGooglePlaySuccessful();

    EXPECT_TRUE(AppPlatform::getListeners().empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(AppPlatformListenerTest, TheOutcomeIsStoredThenEveryListenerToldInAddressOrder) {
    // One array guarantees that pair[0] has the lower address. Registering pair[1] first then
    // shows that the order of telling follows the address and not the registration.
    RecordingListener pair[2] = {RecordingListener(&journal, "low"), RecordingListener(&journal, "high")};
    AppPlatform::registerListener(&pair[1]);
    AppPlatform::registerListener(&pair[0]);

    AppPlatform::onSignInToGooglePlaySuccessful();
    EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isLoggedIntoGameServices());
    AppPlatform::onSignInToGooglePlayFailed();
    EXPECT_FALSE(kiv::SaveDataManager::getInstance()->isLoggedIntoGameServices());

    EXPECT_EQ(journal, (std::vector<std::string>{"low successful", "high successful", "low failed", "high failed"}));
}

TEST_F(AppPlatformListenerTest, ASuccessWithNoListenerStillStoresTrue) {
    AppPlatform::onSignInToGooglePlaySuccessful();

    EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isLoggedIntoGameServices());
}

// An options screen that closes when told: it leaves the set, and may take another listener's
// screen with it.
struct LeavingListener : AppPlatform::AppPlatformListener {
    // A second listener to take out during the same call; with null only this one leaves.
    AppPlatform::AppPlatformListener* alsoRemove = nullptr;
    int told = 0;
    void onSignInToGooglePlayFailed() override {}
    void onSignInToGooglePlaySuccessful() override {
        ++told;
        AppPlatform::unregisterListener(this);
        if (alsoRemove != nullptr) AppPlatform::unregisterListener(alsoRemove);
    }
};

TEST_F(AppPlatformListenerTest, AListenerMayLeaveTheSetWhileBeingTold) {
    LeavingListener pair[2];
    // pair[0] has the lower address and is told first, so it removes pair[1] before that one's
    // turn. The counts therefore end at 1 and 0, and the telling loop has to survive losing both
    // the current element and the next.
    pair[0].alsoRemove = &pair[1];
    AppPlatform::registerListener(&pair[0]);
    AppPlatform::registerListener(&pair[1]);

    AppPlatform::onSignInToGooglePlaySuccessful();

    EXPECT_EQ(pair[0].told, 1);
    EXPECT_EQ(pair[1].told, 0);
    EXPECT_TRUE(AppPlatform::getListeners().empty());
}

}  // namespace
