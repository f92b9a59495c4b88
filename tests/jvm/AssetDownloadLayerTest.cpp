/*
 * Runs the asset download screen against the sandbox's asset server, with the free space answered
 * from the Java side. The fixture points the shared download manager at the server and sets the
 * version it is to fetch. openDownload then fixes the free space and moves to the screen, so a
 * test picks its path by the amount: the smaller one keeps the screen on its notice with no
 * download, the larger one starts the download. The tests on the bar and the pager use the smaller
 * amount, so that no transfer moves what they look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AssetDownloadSettings.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/AssetDownloadLayer.h"
#include "Classes/Login/AssetDownloadPagingContentNode.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/PagingLoopLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/SaveDataManager.h"
#include "Classes/Tutorial/TutorialInputNameLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;

// 500 * 1024 * 1024 bytes, the amount with which the download starts. The value below it is
// exactly one megabyte (1048576 bytes) less and gives the notice, so the pair pins the limit to
// within that megabyte.
constexpr const char* kMegabytes500 = "524288000";
constexpr const char* kMegabytes499 = "523239424";

// The download screen against the sandbox's asset server, with the free space the Java side
// reports.
class AssetDownloadLayerTest : public SandboxScreenFixture {
protected:
    // Runs once, before the first fixture is constructed, because the constructor already talks to
    // the Java side.
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    // The base fixture is constructed first, so the sandbox world and its address are there to
    // hand to the download manager. The retry pause is cut to 10 ms so that a file which fails
    // every attempt gives up quickly.
    AssetDownloadLayerTest() {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        AssetDownloadSettings::setRetryPauseMs(10);
        QVDownloadManager* downloads = QVDownloadManager::getInstance();
        downloads->setUrlBaseString(world.directory().assetBaseUrl);
        downloads->assetVersion = kSandboxAssetVersion;
    }
    // Java answers and download settings are static and outlive the fixture, so they are put back
    // here for the tests that follow.
    ~AssetDownloadLayerTest() override {
        testing::clearJavaAnswers();
        AssetDownloadSettings::reset();
    }

    // The answer is set before the transition so that it is in place whenever the new screen asks.
    // The scene changes on the next frame, hence the step. The result is null if another screen
    // came up, which callers must check.
    AssetDownloadLayer* openDownload(const char* freeBytes) {
        testing::setJavaAnswer("getFreeDiskSpace", freeBytes);
        kiv::transitionTo(LayoutNames::AssetDownloadLayer);
        testing::step();
        return dynamic_cast<AssetDownloadLayer*>(shownScreen());
    }

    // A missing label gives "(none)", so a test expecting "" proves that the label exists and is
    // empty.
    static std::string percentage(engine::Node* screen) {
        engine::Node* label = testing::findByMember(screen, "percentageLabel");
        return label != nullptr ? label->getTestText() : "(none)";
    }
    // Dots are named from 1 while tips count from 0: tip 0 is "page1" and tip 9 is "page10". A dot
    // that can't be found counts as not shown.
    static bool dotShown(engine::Node* screen, int tip) {
        engine::Node* dot = testing::findByMember(screen, "page" + std::to_string(tip + 1));
        return dot != nullptr && dot->isVisible();
    }
};

TEST_F(AssetDownloadLayerTest, WithTooLittleSpaceOnlyTheNoticeShowsAndItsButtonLeadsToTheTitle) {
    AssetDownloadLayer* screen = openDownload(kMegabytes499);
    ASSERT_NE(screen, nullptr);
    engine::Node* notice = testing::findByMember(screen, "noSpacePopup");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // The condition never holds, so this only lets time pass. Without the wait, the checks below
    // would succeed before a download had any chance to start.
    settle([] { return false; }, 0.3);
    EXPECT_FALSE(testing::logs().contains("get File list from"));
    EXPECT_EQ(percentage(screen), "");

    ASSERT_TRUE(testing::tap(testing::findByName(screen, "noSpaceConfirmButton")));
    testing::step();
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr);
}

// The saved account id decides where the finished download leads: an empty one to the name entry,
// any other used here to the login.
TEST_F(AssetDownloadLayerTest, WithEnoughSpaceItDownloadsEveryFileShowingRisingProgressThenGoesOn) {
    struct Case {
        const char* accountId;
        bool toLogin;
    };
    for (const Case& c : std::vector<Case>{{"", false}, {"account", true}}) {
        SCOPED_TRACE(c.toLogin ? "to the login" : "to the name entry");
        kiv::SaveDataManager::getInstance()->setAccountId(c.accountId);
        AssetDownloadLayer* screen = openDownload(kMegabytes500);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(testing::findByMember(screen, "noSpacePopup")->isVisible());

        std::vector<float> shown;
        // The condition doubles as a sampler: each poll notes the percentage if it differs from
        // the last one noted, and the wait ends when another screen is shown. The comparison has
        // to come first, since a replaced screen may already be freed and must not be read.
        ASSERT_TRUE(settle([&] {
            if (shownScreen() != screen) return true;
            const float percent = screen->getProgressTimer()->getPercentage();
            if (shown.empty() || percent != shown.back()) shown.push_back(percent);
            return false;
        }, 60)) << testing::dumpTree();
        ASSERT_FALSE(shown.empty());
        // Repeats were dropped while sampling, so readings of 0, 0, 40, 40, 100 leave 0, 40, 100.
        // A drop from 40 to 30 would have been kept and fails here.
        for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
        EXPECT_EQ(QVDownloadManager::loadAssetVersion(), kSandboxAssetVersion);
        // The manifest pairs each path with its MD5, so hashing the written file shows that the
        // content arrived whole, not just that a file exists.
        for (const auto& [path, md5] : world.assets().manifest()) {
            EXPECT_EQ(sandbox::AssetServer::md5OfFile(engine::FileUtils::getInstance()->getWritablePath() + "assets/" + path), md5)
                << path;
        }
        testing::runFor(0.3f);
        if (c.toLogin) {
            EXPECT_NE(dynamic_cast<LoginLayer*>(shownScreen()), nullptr) << testing::dumpTree();
        } else {
            EXPECT_NE(dynamic_cast<TutorialInputNameLayer*>(shownScreen()), nullptr) << testing::dumpTree();
        }
    }
}

TEST_F(AssetDownloadLayerTest, AFileThatFailsEveryAttemptEndsInThePopupThatLeadsToTheTitle) {
    // One failing file is enough: the first of the manifest, under the path by which the server is
    // asked for it.
    const std::string failing = "/assets/" + world.assets().manifest().front().first;
    // An HTTP error and a connection dropped without an answer reach the client in different ways,
    // and both must end in the same popup.
    for (const StatusSwitch::Failure& failure : {StatusSwitch::status(404), StatusSwitch::drop()}) {
        SCOPED_TRACE(failure.mode == StatusSwitch::Mode::Drop ? "dropped" : "404");
        world.statusSwitch().set(failing, failure);
        AssetDownloadLayer* screen = openDownload(kMegabytes500);
        ASSERT_NE(screen, nullptr);
        PopupLayer* popup = nullptr;
        ASSERT_TRUE(settle([&] {
            const std::vector<PopupLayer*> popups = testing::findAll<PopupLayer>(screen);
            popup = popups.empty() ? nullptr : popups.front();
            return popup != nullptr;
        }, 60));
        EXPECT_NE(testing::findByText(popup, AssetDownloadLayer::kFailedTitle), nullptr);
        EXPECT_NE(testing::findByText(popup, AssetDownloadLayer::kFailedBody), nullptr);
        // The version is stored only for a complete set of files; storing it here would mark the
        // failed download as done.
        EXPECT_NE(QVDownloadManager::loadAssetVersion(), kSandboxAssetVersion);

        // The popup gets time to finish appearing before its button is tapped, and the tap gets
        // time to change the screen.
        testing::runFor(0.3f);
        ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
        testing::runFor(0.3f);
        EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr) << testing::dumpTree();
        world.statusSwitch().clear(failing);
        // The next round starts with a new manager that carries nothing over from the failed run.
        // It also lacks what the fixture's constructor set, so the address and the version are
        // given again.
        QVDownloadManager::deleteInstance();
        QVDownloadManager::getInstance()->setUrlBaseString(world.directory().assetBaseUrl);
        QVDownloadManager::getInstance()->assetVersion = kSandboxAssetVersion;
    }
}

// The test calls updateProgressBar itself, on a screen that downloads nothing, so every value seen
// comes from these calls.
TEST_F(AssetDownloadLayerTest, TheBarAndTheLabelNeverMoveBackwards) {
    AssetDownloadLayer* screen = openDownload(kMegabytes499);
    ASSERT_NE(screen, nullptr);
    screen->updateProgressBar(0);
    EXPECT_EQ(percentage(screen), "");
    screen->updateProgressBar(12.5f);
    // 12.0 is below the 12.5 already shown and is ignored by both the label and the bar. The label
    // keeps two decimals, hence "12.50%".
    screen->updateProgressBar(12.0f);
    EXPECT_EQ(percentage(screen), "12.50%");
    EXPECT_FLOAT_EQ(screen->getProgressTimer()->getPercentage(), 12.5f);
    screen->updateProgressBar(100);
    EXPECT_EQ(percentage(screen), "100.00%");
}

TEST_F(AssetDownloadLayerTest, TwelvePagesShowTheTenTipsWithACopyAtEachEndAndTheDotFollowsThePage) {
    struct Tip {
        int page;
        int tip;
    };
    // Pages 1 to 10 hold tips 0 to 9, so page 5 is tip 4. Page 0 repeats the last tip and page 11
    // the first, which lets the pager be scrolled past either end.
    for (const Tip& t : std::vector<Tip>{{0, 9}, {1, 0}, {5, 4}, {10, 9}, {11, 0}}) {
        EXPECT_EQ(AssetDownloadLayer::getTargetIdx(t.page), t.tip) << t.page;
    }
    engine::Dictionary* first = AssetDownloadLayer::getTips(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->stringValue("image"), "download_explanation_1.png");
    EXPECT_EQ(first->stringValue("title"), "4人で協力バトル！");
    EXPECT_EQ(AssetDownloadLayer::getTips(9)->stringValue("title"), "施設を強化しよう!");
    // One past the last tip gives null instead of an entry.
    EXPECT_EQ(AssetDownloadLayer::getTips(10), nullptr);

    AssetDownloadLayer* screen = openDownload(kMegabytes499);
    ASSERT_NE(screen, nullptr);
    PagingLoopLayer* pager = screen->getPager();
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->getLayers()->count(), 12u);
    // The pager opens on page 1, the first tip proper, as page 0 is the copy of the last.
    EXPECT_EQ(pager->getPageIndex(), 1);
    // Both copies and one ordinary page, each compared with the title of the tip it maps to.
    for (int page : {0, 1, 11}) {
        auto* content = dynamic_cast<AssetDownloadPagingContentNode*>(pager->getLayers()->at(page));
        ASSERT_NE(content, nullptr);
        const std::string title = AssetDownloadLayer::getTips(AssetDownloadLayer::getTargetIdx(page))->stringValue("title");
        EXPECT_NE(testing::findByText(content, title), nullptr) << page;
    }
    for (int tip = 0; tip < AssetDownloadLayer::kTipCount; ++tip) EXPECT_EQ(dotShown(screen, tip), tip == 0) << tip;
    screen->onScrollTo(5);
    for (int tip = 0; tip < AssetDownloadLayer::kTipCount; ++tip) EXPECT_EQ(dotShown(screen, tip), tip == 4) << tip;
    // Page 0 maps to tip 9, so the last dot lights up although the first page is shown.
    screen->onScrollTo(0);
    EXPECT_TRUE(dotShown(screen, 9));

    // The frame behind the pager sits between the base and the pager, 9 points lower.
    engine::Node* base = testing::findByMember(screen, "base");
    engine::Node* pagingNode = testing::findByMember(screen, "pagingNode");
    engine::Node* pagingBase = testing::findByMember(screen, "pagingBase");
    // Half way between the base's top (its y plus its height) and the pager's lower edge (its y
    // minus half its height), less 9. With a base at 100 of height 50 and a pager at 500 of height
    // 300, that is (150 + 350) / 2 - 9 = 241.
    const float expected = ((base->getPositionY() + base->getContentSize().height) +
                            (pagingNode->getPositionY() - pagingNode->getContentSize().height / 2)) / 2 - 9;
    EXPECT_FLOAT_EQ(pagingBase->getPositionY(), expected);
}

}  // namespace
