/*
 * Checks the exact addresses that the others menu asks the Java side to open from its support and
 * help buttons. A test sets up the player and the device answers, opens the menu, empties the Java
 * call record and taps one button. openedAddresses then yields only what that tap caused, and the
 * whole list is compared, so a second opened address would fail the test too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/PageUrls.h"
#include "Classes/SaveDataManager.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;

// The help page and the support form open in the device's browser through the Java side, with
// the device's facts from the Java side.
class OthersMenuSupportFormTest : public kivtest::ScreenFixture {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    OthersMenuSupportFormTest() {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
    }
    ~OthersMenuSupportFormTest() override { testing::clearJavaAnswers(); }

    // Returns null when the screen shown after two frames is not the menu, so tests assert on it
    // first.
    OthersMenuLayer* openMenu() {
        kiv::transitionTo(LayoutNames::OthersMenuLayer);
        testing::step();
        testing::step();
        return dynamic_cast<OthersMenuLayer*>(shownScreen());
    }

    // The addresses the Java side was asked to open since the last read.
    static std::vector<std::string> openedAddresses() {
        std::vector<std::string> opened;
        // Reading the record empties it, including calls to other methods that are filtered out
        // here, so one read has to serve for everything a test wants to know.
        for (const testing::JavaCall& call : testing::javaCalls()) {
            if (call.method == "openURL" && !call.args.empty()) opened.push_back(call.args.front());
        }
        return opened;
    }
};

TEST_F(OthersMenuSupportFormTest, TheSupportQueryCarriesTheIdInNineColumnsAndEncodesEveryValue) {
    // 12345 has five digits, so four spaces fill it up to nine columns, and each of them appears
    // as %20 in the address.
    kiv::SaveDataManager::getInstance()->setUserId(12345);
    kiv::SaveDataManager::getInstance()->setAccountId("account-12345");
    // The spaces and the ampersand are there on purpose: unencoded, the ampersand would end the
    // device value and start a new parameter. They have to come out as %20 and %26.
    testing::setJavaAnswer("getModel", "Pixel 7 & Co");
    // The bare number is expected behind the word Android, as Android14.
    testing::setJavaAnswer("getOsVersion", "14");
    testing::setJavaAnswer("getVersion", "2.3.1");
    OthersMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr) << testing::dumpTree();
    // Drops the calls made while the menu opened, so that only the tap's calls are left to
    // compare.
    testing::javaCalls();

    ASSERT_TRUE(testing::tap(testing::findByName(menu, "supportButton")));
    testing::step();

    EXPECT_EQ(openedAddresses(),
              std::vector<std::string>{PageUrls::SUPPORT_FORM_BASE +
                                       "?user_id=%20%20%20%2012345&device=Pixel%207%20%26%20Co&device_os=Android14"
                                       "&app_version=2.3.1&apptype=android"});
    EXPECT_EQ(shownScreen(), menu) << "the menu stays";
}

TEST_F(OthersMenuSupportFormTest, TheHelpButtonOpensTheHelpPages) {
    OthersMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    testing::javaCalls();
    ASSERT_TRUE(testing::tap(testing::findByName(menu, "helpButton")));
    testing::step();
    // The expected address is built from the same base function as the other static pages, so the
    // test does not depend on the host in use.
    EXPECT_EQ(openedAddresses(), std::vector<std::string>{PageUrls::staticPagesBase() + "/service/help"});
}

}  // namespace
