/*
 * Drives the status bar, loaded from its layout, against a stored player and checks the texts,
 * progress bars, recovery timer and shop button that result. The fixture fills the level table and
 * the shared player before a test creates its bar, so the bar finds them ready when it loads.
 * Tests then change the player and either call updateStatusBar directly or let frames pass until
 * the bar refreshes itself. The level table is global, so the destructor empties it, while the
 * player is given its values again for the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/QVLayer.h"
#include "Classes/UserStatusMasterDataManager.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Create.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;

// A screen that plays an outro (it has no timeline, so the outro ends at once).
class OutroScreen : public QVLayer {
public:
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
};

class MainStatusBarTest : public kivtest::ScreenFixture {
protected:
    MainStatusBarTest() {
        // Levels begin at 0, 100, 300 and 600 experience; 3 is the highest.
        kiv::UserStatusMasterDataManager::masters = {{0}, {100}, {300}, {600}};
        // The shop test counts plays of this sound and looks for this layout by name, so both
        // files must exist before the button is tapped.
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        kivtest::writeNamedLayout(harness.resourcePath(), LayoutNames::ShopMenuLayer);
        Player* player = DataManager::sharedDataManager()->getPlayer();
        player->setName("Mika");
        player->setCoin(1234);
        player->setVirtualCurrency(56);
        player->setMaterial(78);
        // Level n starts at row n - 1 of the table: level 2 runs from 100 to 300, so 150
        // experience is a quarter of the way.
        player->setLv(2);
        player->setXp(150);
        // Full stamina by default, so tests about the recovery timer must lower it first.
        setStamina(30, 30, 0);
    }
    ~MainStatusBarTest() override { kiv::UserStatusMasterDataManager::masters.clear(); }

    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
    // Stored value and maximum, stored `secondsAgo` before now.
    static void setStamina(int stored, int max, int secondsAgo) {
        player()->setStaminaLastUpdatedValue(stored);
        player()->setStaminaMax(max);
        // A negative secondsAgo puts the stored time ahead of the clock.
        player()->setStaminaLastUpdatedAt(static_cast<int>(engine::clock::nowUnixSeconds()) - secondsAgo);
    }

    // The bar from its layout, in the running scene (under `parent` when given).
    MainStatusBar* showBar(engine::Node* parent = nullptr) {
        // The cast gives null when the loaded node is not a MainStatusBar, and callers assert on
        // it before going on.
        auto* bar = dynamic_cast<MainStatusBar*>(kiv::createNodeFromCCB("MainStatusBar"));
        if (bar == nullptr) return nullptr;
        (parent != nullptr ? parent : scene)->addChild(bar);
        return bar;
    }
    static engine::Label* label(MainStatusBar* bar, const char* member) {
        return dynamic_cast<engine::Label*>(testing::findByMember(bar, member));
    }
    // The member must exist and be a label, since the pointer is used without a check.
    static std::string text(MainStatusBar* bar, const char* member) { return label(bar, member)->getString(); }
};

TEST_F(MainStatusBarTest, TheLoadedBarShowsThePlayerAndTurnsItsBarsIntoProgressTimers) {
    MainStatusBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(text(bar, "userNameLabel"), "Mika");
    EXPECT_TRUE(label(bar, "userNameLabel")->isShadowEnabled());
    EXPECT_EQ(text(bar, "coinLabel"), "1234");
    EXPECT_EQ(text(bar, "vcLabel"), "56");
    EXPECT_EQ(text(bar, "guildMaterialLabel"), "78");
    EXPECT_EQ(text(bar, "lvLabel"), "2");
    ASSERT_NE(bar->getExpProgressBar(), nullptr);
    ASSERT_NE(bar->getStaminaProgressBar(), nullptr);
    EXPECT_EQ(bar->getExpProgressBar()->getParent(), bar);
    EXPECT_FLOAT_EQ(bar->getExpProgressBar()->getPercentage(), 25);  // 50 of the 200 of level 2
    EXPECT_FLOAT_EQ(bar->getStaminaProgressBar()->getPercentage(), 100);
    // The three labels share the stamina bar's place, so they need a higher z-order to stay
    // readable on top of it.
    for (const char* member : {"staminaLabel", "remainLabel", "timerLabel"}) {
        EXPECT_EQ(label(bar, member)->getLocalZOrder(), bar->getStaminaProgressBar()->getLocalZOrder() + 1) << member;
    }
}

TEST_F(MainStatusBarTest, StaminaAndItsRecoveryTimerFollowTheStoredValueAndTheClock) {
    struct Case {
        int stored, max, secondsAgo;
        const char* label;
        const char* timer;  // null: the timer and its caption are hidden
        float percent;
    };
    // One point returns every 180 seconds, and the timer shows 179 minus the seconds into the
    // current point. After 61 seconds that is 118, or 1:58; after 361 seconds two points are back,
    // one second has run, and 178 shows as 2:58. Values are held between 0 and the maximum.
    const std::vector<Case> cases = {
        {25, 30, 61, "25/30", "1:58", 25.0f / 30 * 100},
        {29, 30, 180, "30/30", nullptr, 100},
        {35, 30, 0, "30/30", nullptr, 100},
        {10, 30, 0, "10/30", "2:59", 10.0f / 30 * 100},
        {10, 30, 179, "10/30", "0:00", 10.0f / 30 * 100},
        {10, 30, 361, "12/30", "2:58", 12.0f / 30 * 100},
        {10, 30, -30, "10/30", "2:59", 10.0f / 30 * 100},  // stored 30 s ahead of the clock
        {-5, 30, 0, "0/30", "2:59", 0},
    };
    // One bar serves the whole table, so the timer hidden by the second and third cases must come
    // back in the fourth.
    MainStatusBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << "/" << c.max << " " << c.secondsAgo << " s");
        setStamina(c.stored, c.max, c.secondsAgo);
        bar->updateStatusBar(1);
        EXPECT_EQ(text(bar, "staminaLabel"), c.label);
        EXPECT_EQ(label(bar, "timerLabel")->isVisible(), c.timer != nullptr);
        EXPECT_EQ(label(bar, "remainLabel")->isVisible(), c.timer != nullptr);
        if (c.timer != nullptr) {
            EXPECT_EQ(text(bar, "timerLabel"), c.timer);
        }
        EXPECT_NEAR(bar->getStaminaProgressBar()->getPercentage(), c.percent, 0.01);
    }
}

TEST_F(MainStatusBarTest, TheBarRefreshesOnceASecondWhileOnScreen) {
    setStamina(10, 30, 0);
    MainStatusBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    testing::step();
    EXPECT_EQ(text(bar, "timerLabel"), "2:59");
    player()->setCoin(99);
    testing::runFor(0.5f);
    EXPECT_EQ(text(bar, "coinLabel"), "1234");
    // With the 0.5 s above this passes the one-second mark, so exactly one refresh is due; 2:58
    // shows that the timer's clock moved on too.
    testing::runFor(0.55f);
    EXPECT_EQ(text(bar, "coinLabel"), "99");
    EXPECT_EQ(text(bar, "timerLabel"), "2:58");

    // Keeps the bar alive once its parent lets go, so its label can still be read after two
    // seconds off screen.
    bar->retain();
    bar->removeFromParent();
    player()->setCoin(7);
    testing::runFor(2);
    EXPECT_EQ(text(bar, "coinLabel"), "99");
    bar->release();
}

TEST_F(MainStatusBarTest, TheExperienceBarIsFullAtTheHighestLevelWhateverTheExperience) {
    MainStatusBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    // Level 3 starts at 300, so 5 experience lies below its own level and would not fill a bar
    // computed from the table.
    player()->setLv(3);
    player()->setXp(5);
    bar->updateStatusBar(1);
    EXPECT_FLOAT_EQ(bar->getExpProgressBar()->getPercentage(), 100);
    // Back at level 1, which runs from 0 to 100, the bar must follow the experience again.
    player()->setLv(1);
    player()->setXp(75);
    bar->updateStatusBar(1);
    EXPECT_FLOAT_EQ(bar->getExpProgressBar()->getPercentage(), 75);
}

TEST_F(MainStatusBarTest, WithTheAutomaticRefreshOffTheCallersTextsAndBarsStay) {
    MainStatusBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    // This comes before the setters, because a refresh would overwrite their values with the
    // player's.
    bar->setAutoUpdateOff(true);
    bar->setStaminaLabel("3/40");
    bar->setLvLabel("7");
    bar->setStaminaProgressBar(42);
    // The action ends after 0.5 s, well inside the 2 s run, so the bar rests at 80 when it is
    // checked.
    bar->runExpProgressBarAction(engine::ProgressTo::create(0.5f, 80));
    testing::runFor(2);
    EXPECT_EQ(text(bar, "staminaLabel"), "3/40");
    EXPECT_EQ(text(bar, "lvLabel"), "7");
    EXPECT_FLOAT_EQ(bar->getStaminaProgressBar()->getPercentage(), 42);
    EXPECT_FLOAT_EQ(bar->getExpProgressBar()->getPercentage(), 80);

    bar->setAutoUpdateOff(false);
    testing::runFor(1);
    EXPECT_EQ(text(bar, "staminaLabel"), "30/30");
    EXPECT_EQ(text(bar, "lvLabel"), "2");
}

TEST_F(MainStatusBarTest, TheShopButtonLeadsToTheShopOnlyUnderAScreenThatPlaysAnOutro) {
    // The parent here is the plain scene, so the tap reaches the button but neither sound nor shop
    // follows.
    MainStatusBar* loose = showBar();
    ASSERT_NE(loose, nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(loose, "shopButton")));
    testing::runFrames(3);
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 0u);
    EXPECT_EQ(testing::findByName(LayoutNames::ShopMenuLayer), nullptr);
    // Removed so that the next bar's shop button is the only one on screen.
    loose->removeFromParent();

    auto* screen = engine::create<OutroScreen>();
    scene->addChild(screen);
    MainStatusBar* bar = showBar(screen);
    bar->setEnabled(false);
    ASSERT_TRUE(testing::tap(testing::findByMember(bar, "shopButton")));
    testing::runFrames(3);
    EXPECT_EQ(testing::findByName(LayoutNames::ShopMenuLayer), nullptr);

    bar->setEnabled(true);
    ASSERT_TRUE(testing::tap(testing::findByMember(bar, "shopButton")));
    testing::runFrames(3);
    // The count covers the whole test, so one play also proves that the tap on the disabled bar
    // was silent.
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_NE(testing::findByName(LayoutNames::ShopMenuLayer), nullptr);
}

TEST_F(MainStatusBarTest, HidingAndDisablingActOnTheShopButtonOnly) {
    MainStatusBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    auto* button = dynamic_cast<engine::Control*>(testing::findByMember(bar, "shopButton"));
    ASSERT_NE(button, nullptr);
    bar->hideShopButton();
    EXPECT_FALSE(button->isVisible());
    // The call reaches the button, and the bar reports the same state for itself.
    bar->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(bar->isEnabled());
}

}  // namespace
