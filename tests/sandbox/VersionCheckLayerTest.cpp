/*
 * Drives the version check screen through the outcomes of its "/ver" request: a normal answer, an
 * outdated client, failures shown in a popup, and statuses that lead to another screen. A test
 * first prepares the state the screen reads, which is the saved asset version, the account id or
 * the sandbox's status switch for "/ver". It then opens the screen, waits with settle() until the
 * screen reacts, and checks the popup or the next screen. That order matters, because the screen
 * starts its check as soon as it is shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/ConnectionErrorLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/AssetDownloadLayer.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Login/VersionCheckLayer.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/Tutorial/TutorialInputNameLayer.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;

class VersionCheckLayerTest : public SandboxScreenFixture {
protected:
    // The version check as the title opens it.
    VersionCheckLayer* openVersionCheck() {
        kiv::transitionTo(LayoutNames::VersionCheckLayer);
        testing::step();
        // The cast gives null when some other screen is showing, so a caller can tell that the
        // version check never opened.
        return dynamic_cast<VersionCheckLayer*>(shownScreen());
    }

    // The popup's button, once its intro has played.
    static void pressPopupButton() {
        testing::runFor(0.3f);
        // A failed ASSERT returns from this helper alone, so the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(testing::tap(testing::findByMember("button")));
        // The second run gives the button's action and the screen change it starts time to play
        // before the caller looks at the result.
        testing::runFor(0.3f);
    }
};

TEST_F(VersionCheckLayerTest, TheInstalledAndTheLatestVersionAndTheSavedAccountChooseTheNextScreen) {
    struct Case {
        int installed;  // -1: no version file
        const char* accountId;
        const char* next;
        std::function<bool()> arrived;
    };
    const int latest = kSandboxAssetVersion;
    // A saved version one above the latest also leads to the download, so what counts is whether
    // the two differ, not which is older. The account id decides between login and name entry once
    // the versions match.
    const std::vector<Case> cases = {
        {-1, "", "download", [] { return shows<AssetDownloadLayer>(); }},
        {latest + 1, "account", "download", [] { return shows<AssetDownloadLayer>(); }},
        {latest, "account", "login", [] { return shows<LoginLayer>(); }},
        {latest, "", "name entry", [] { return shows<TutorialInputNameLayer>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next + std::string(" from installed ") + std::to_string(c.installed));
        const std::string versionFile = QVDownloadManager::assetVersionFilePath();
        // The file of the previous case would otherwise stay behind, and the row with -1 needs
        // none at all. The result is ignored because there may be nothing to remove.
        std::remove(versionFile.c_str());
        if (c.installed >= 0) {
            engine::FileUtils* files = engine::FileUtils::getInstance();
            files->createDirectory(files->getWritablePath() + "assets");
            QVDownloadManager::getInstance()->saveAssetVersion(c.installed);
        }
        // Dropping the manager after the save makes the screen start with a new one, so the
        // version it compares has to come from the file and not from what the old instance
        // remembers.
        QVDownloadManager::deleteInstance();
        kiv::SaveDataManager::getInstance()->setAccountId(c.accountId);

        VersionCheckLayer* screen = openVersionCheck();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getActivityIndicator(), nullptr);
        EXPECT_TRUE(inputEnabled());
        // The old screen may be gone by the time this ends, so its pointer is compared but not
        // followed.
        ASSERT_TRUE(settle([&] { return shownScreen() != screen; })) << testing::dumpTree();
        if (std::string(c.next) == "name entry") {
            // While the fade plays, the running scene is the transition itself, so this check has
            // to come before the run that lets the fade finish.
            EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
            testing::runFor(0.3f);
        }
        EXPECT_TRUE(c.arrived()) << testing::dumpTree();
    }
}

TEST_F(VersionCheckLayerTest, AnOutdatedClientIsSentToTheStoreAndThenToTheTitle) {
    world.statusSwitch().set("/ver", StatusSwitch::statusBody(VersionCheckLayer::kOutdatedClientStatus));
    VersionCheckLayer* screen = openVersionCheck();
    // Waiting for any popup, and not for the expected one, makes a wrong popup show up as a
    // mismatch in the next check and not as a timeout.
    ASSERT_TRUE(settle([&] { return screen->getPopupKind() != VersionCheckLayer::kNoPopup; }));
    EXPECT_EQ(screen->getPopupKind(), VersionCheckLayer::kNewVersionPopup);
    EXPECT_EQ(screen->getActivityIndicator(), nullptr);
    engine::Node* popup = screen->getChildByTag(QVLayer::kPopupTagDefault);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(testing::findByText(popup, "新しいバージョンがあります"), nullptr);
    EXPECT_NE(testing::findByText(popup, "AppStoreでアップデートを行ってください"), nullptr);

    pressPopupButton();
    EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs().size(), 1u);
    EXPECT_TRUE(shows<OpeningTitleLayer>()) << testing::dumpTree();
}

TEST_F(VersionCheckLayerTest, AnUnroutedFailureShowsTheConnectionErrorPopupThatLeadsToTheTitle) {
    struct Case {
        StatusSwitch::Failure failure;
        const char* code;
    };
    // The first code stops at the dash, which leaves the part after "500-" open. The broken body
    // arrives with status 200, so its code is "200-0" although the request itself succeeded.
    const std::vector<Case> cases = {
        {StatusSwitch::status(500), "コード：500-"},
        {StatusSwitch::brokenBody(), "コード：200-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        world.statusSwitch().set("/ver", c.failure);
        VersionCheckLayer* screen = openVersionCheck();
        ASSERT_TRUE(settle([&] { return screen->getPopupKind() != VersionCheckLayer::kNoPopup; }));
        EXPECT_EQ(screen->getPopupKind(), VersionCheckLayer::kConnectionErrorPopup);
        engine::Node* popup = screen->getChildByTag(QVLayer::kPopupTagConnectionError);
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(testing::findByText(popup, "通信できませんでした"), nullptr);
        bool codeShown = false;
        for (engine::Node* node : testing::allNodes(popup)) {
            // The code may sit inside a longer text, so the texts of the popup's nodes are
            // searched for it as a substring.
            codeShown = codeShown || node->getTestText().find(c.code) != std::string::npos;
        }
        EXPECT_TRUE(codeShown) << testing::dumpTree(popup);

        pressPopupButton();
        // This popup leads back to the title without opening the store, unlike the one for an
        // outdated client.
        EXPECT_TRUE(engine::Application::getInstance()->getOpenedURLs().empty());
        EXPECT_TRUE(shows<OpeningTitleLayer>()) << testing::dumpTree();
    }
}

TEST_F(VersionCheckLayerTest, TheRoutedStatusesLeaveForTheirScreens) {
    struct Case {
        const char* name;
        StatusSwitch::Failure failure;
        std::function<bool()> arrived;
    };
    StatusSwitch::Failure onceAgain = StatusSwitch::status(495);
    // The status applies to one request, so the version check that opens in response is not sent
    // round again by the same failure.
    onceAgain.once = true;
    // The first case's lambda holds this variable by reference and the loop fills it in later, so
    // it must be declared before the table. Comparing with it tells a newly opened version check
    // from the one that got the 495.
    VersionCheckLayer* first = nullptr;
    const std::vector<Case> cases = {
        {"version check again", onceAgain,
         [&] { return shows<VersionCheckLayer>() && shownScreen() != first; }},
        {"update required", StatusSwitch::status(499), [] { return shows<UpdateRequiredLayer>(); }},
        {"maintenance", StatusSwitch::status(503), [] { return shows<MaintenanceInfoLayer>(); }},
        {"no answer", StatusSwitch::drop(), [] { return shows<ConnectionErrorLayer>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.statusSwitch().set("/ver", c.failure);
        first = openVersionCheck();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(settle(c.arrived)) << testing::dumpTree();
        // Clearing the switch and returning to the title keeps one case's failure and screen from
        // reaching the next.
        world.statusSwitch().clear("/ver");
        kiv::transitionTo(LayoutNames::OpeningTitleLayer);
        settle([] { return shows<OpeningTitleLayer>(); });
    }
}

}  // namespace
