/*
 * Drives the re-download screen with simulated taps and checks the files on disk, the stored asset
 * version and the screen that follows. The fixture seeds the writable folder as an earlier
 * download would leave it, and each test opens the screen and taps buttons by name. Tests advance
 * time in short runs, so a check placed between two runs sees the state while a timeline still
 * plays. They cover the confirmed removal, both cancels and a layout without timelines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/AssetDownloadLayer.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Login/RedownloadLayer.h"
#include "Classes/Login/VersionCheckLayer.h"
#include "Classes/QVDownloadManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
namespace fs = std::filesystem;
namespace testing = engine::testing;

// GoogleTest builds a new fixture for each test, so the files are seeded again whatever the test
// before removed.
class RedownloadLayerTest : public SandboxScreenFixture {
protected:
    RedownloadLayerTest() {
        // The confirmation test counts the plays of this sound, so it gets a file in the resource
        // folder.
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        // An earlier download: some of the folders the re-download removes, and others.
        for (const char* file : {"square_face/1.png", "monsters/2/body.png", "bgm/a.mp3", "ngw.dat",
                                 "assets/__VERSION__", "assets/ccb/x.layout", "keep/me.txt"}) {
            kivtest::writeFile(writable(), file, "x");
        }
        // Replaces the "x" the loop wrote with a number: a version that was kept reads as 7, one
        // that was removed as 0.
        kivtest::writeFile(writable(), "assets/__VERSION__", "7");
    }

    static std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }
    static bool present(const std::string& relative) { return fs::exists(fs::path(writable()) / relative); }

    // The cast gives null when another screen is up, so callers assert the result before they use
    // it.
    RedownloadLayer* openRedownload() {
        kiv::transitionTo(LayoutNames::RedownloadLayer);
        testing::step();
        return dynamic_cast<RedownloadLayer*>(shownScreen());
    }

    // Tries the node name first and then the member name, which is all the layout in the last test
    // gives its buttons. A failed ASSERT returns from this helper only; the calling test records
    // the failure and runs on.
    static void tapNamed(engine::Node* screen, const char* name) {
        engine::Node* button = testing::findByName(screen, name);
        if (button == nullptr) button = testing::findByMember(screen, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(testing::tap(button)) << name;
    }

    // The confirmation panel, brought in by the OK button.
    void confirmPanelShown(RedownloadLayer* screen) {
        tapNamed(screen, "okButton");
        testing::runFor(0.25f);
        EXPECT_TRUE(testing::findByName(screen, "confirmOkButton")->isVisibleInTree());
    }
};

TEST_F(RedownloadLayerTest, ConfirmingRemovesTheAssetFoldersAndTheWordListThenChecksTheVersionAgain) {
    RedownloadLayer* screen = openRedownload();
    ASSERT_NE(screen, nullptr);
    confirmPanelShown(screen);

    tapNamed(screen, "confirmOkButton");
    // Right after the tap the input is off and nothing has been removed yet. The removal happens
    // during the run below, so both checks must stand before it.
    EXPECT_FALSE(inputEnabled());
    EXPECT_TRUE(present("square_face"));
    testing::runFor(0.25f);

    for (const char* gone : {"square_face", "monsters", "bgm", "ngw.dat"}) EXPECT_FALSE(present(gone)) << gone;
    for (const char* kept : {"assets/ccb/x.layout", "keep/me.txt"}) EXPECT_TRUE(present(kept)) << kept;
    EXPECT_EQ(QVDownloadManager::loadAssetVersion(), 0);
    EXPECT_TRUE(testing::logs().contains("remove square_face/: removed"));
    // The fixture never creates worlds or actionIcons, so removing them is logged as failed, and
    // the screen still goes on to the version check.
    EXPECT_TRUE(testing::logs().contains("remove worlds/: failed"));
    EXPECT_TRUE(testing::logs().contains("remove actionIcons/: failed"));
    EXPECT_TRUE(testing::logs().contains("remove ngw.dat: removed"));
    // One play for okButton and one for confirmOkButton.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 2u);
    EXPECT_NE(dynamic_cast<VersionCheckLayer*>(shownScreen()), nullptr) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
    // Installed version 0 against the latest: the version check goes on to the download.
    EXPECT_TRUE(settle([] { return shows<AssetDownloadLayer>(); }));
}

TEST_F(RedownloadLayerTest, EitherCancelPlaysItsTimelineAndOpensTheTitleWithNothingRemoved) {
    struct Case {
        bool fromConfirmation;
        const char* button;
    };
    // Both cases share one fixture: the second opens the screen again from the title, and finds
    // the seeded files because the first removed nothing.
    for (const Case& c : std::vector<Case>{{false, "cancelButton"}, {true, "confirmCancelButton"}}) {
        SCOPED_TRACE(c.button);
        RedownloadLayer* screen = openRedownload();
        ASSERT_NE(screen, nullptr);
        if (c.fromConfirmation) confirmPanelShown(screen);
        tapNamed(screen, c.button);
        // At 0.1 the timeline is still playing, with the screen up and input off. The further 0.15
        // makes 0.25 in all, by which time the title is shown.
        testing::runFor(0.1f);
        EXPECT_FALSE(inputEnabled());
        EXPECT_EQ(shownScreen(), screen);
        testing::runFor(0.15f);
        EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr) << testing::dumpTree();
        EXPECT_TRUE(inputEnabled());
        for (const char* kept : {"square_face/1.png", "ngw.dat"}) EXPECT_TRUE(present(kept)) << kept;
        EXPECT_EQ(QVDownloadManager::loadAssetVersion(), 7);
    }
}

TEST_F(RedownloadLayerTest, ALayoutWithoutTheTimelinesMovesOnAtOnceWithInputOn) {
    // Has the two buttons but no timelines, and must be written before the screen opens. With
    // nothing to play, the tap leaves input on and one step is enough to reach the title.
    kivtest::writeFile(harness.resourcePath(), "ccb/OpeningCCB/RedownloadLayer.layout", R"({ "format": 1,
      "root": { "class": "RedownloadLayer", "children": [
        { "class": "ControlButton", "member": { "name": "okButton", "target": "root" },
          "properties": { "position": [320, 500], "preferredSize": [200, 80] }, "control": { "selector": "onOkPushed", "target": "root" } },
        { "class": "ControlButton", "member": { "name": "cancelButton", "target": "root" },
          "properties": { "position": [320, 300], "preferredSize": [200, 80] }, "control": { "selector": "onCancelPushed", "target": "root" } } ] } })");
    RedownloadLayer* screen = openRedownload();
    ASSERT_NE(screen, nullptr);
    tapNamed(screen, "cancelButton");
    EXPECT_TRUE(inputEnabled());
    testing::step();
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr) << testing::dumpTree();
}

}  // namespace
