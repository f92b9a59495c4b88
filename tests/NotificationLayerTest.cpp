/*
 * Drives the notification banner layer frame by frame, from queueing a message to its slide in,
 * rest and departure. The layer is a singleton outside the scene: it shows one banner at a time
 * and looks at the running scene's first child to decide whether the next may start. A tap on a
 * banner may open another screen, depending on the banner's type and the current screen, while a
 * drag only dismisses it. The tests put a screen in place, queue a message, wait for a state and
 * then check positions, times or the running screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/BannerQueue.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/DataManager.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/BattleResult/DungeonFellowsLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/API/Login.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/Login/VersionCheckLayer.h"
#include "Classes/LoginBonusLayer.h"
#include "Classes/NotificationBanner.h"
#include "Classes/NotificationBannerLoader.h"
#include "Classes/NotificationLayer.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "Classes/SpecialLoginBonusLayer.h"
#include "Classes/UnitMenu/MonsterDeckEditLayer.h"
#include "Classes/UnitMenu/MonsterDeckLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"
#include "tests/support/UnansweredGameServer.h"

namespace {

namespace testing = engine::testing;

// A login screen whose login, sent when it enters, reaches no one: the screen stays put whatever
// the network answers.
template <class Login>
Login* quietLogin(Login* screen) {
    // Without a delegate nobody acts on the outcome of the request, so the login cannot replace
    // the screen in the middle of a test.
    if (screen != nullptr) screen->getRequest()->setDelegate(nullptr);
    return screen;
}

// Subclasses of listed classes are permitted: the list compares exact classes.
class SubclassedLoginLayer : public LoginLayer {
public:
    // Has its own create() so that the object's exact class is this one and not LoginLayer.
    static SubclassedLoginLayer* create() { return quietLogin(engine::create<SubclassedLoginLayer>()); }
};

class SubclassedBattleLayer : public BattleLayer {
public:
    static SubclassedBattleLayer* create() { return engine::create<SubclassedBattleLayer>(); }
};

constexpr float kBannerHeight = 120;
// The banner is placed by its centre on a view 1136 high: resting at 1076 its top touches the
// upper edge, and at 1196 its bottom does, so it is just out of view.
constexpr float kShownY = 1136 - kBannerHeight / 2;
constexpr float kHiddenY = 1136 + kBannerHeight / 2;

class NotificationLayerTest : public ::testing::Test {
protected:
    // Layouts, search path and loader must be ready before the first banner is built. The layer
    // hangs on the Director and not on a scene, and it is entered by hand here.
    void SetUp() override {
        kivtest::copyPackagedLayouts(harness.resourcePath());
        for (const char* layout :
             {"InfoCCB/InfoListLayer", "DungeonCCB/DungeonBoxIsFullLayer", "DungeonCCB/DungeonBattleSelectLayer"}) {
            writeScreenLayout(layout);
        }
        engine::FileUtils::getInstance()->setSearchPaths({"ccb"});
        engine::LoaderLibrary::getShared()->registerLoader("NotificationBanner", NotificationBannerLoader::loader());
        engine::Director::getInstance()->setNotificationNode(layer());
        layer()->onEnter();
    }

    // A plain layer that the finders know by the layout's name.
    void writeScreenLayout(const std::string& name) {
        // The root carries the layout's full name, so findByName can tell which screen a tap has
        // opened.
        kivtest::writeFile(harness.resourcePath(), "ccb/" + name + ".layout",
                           R"({ "format": 1, "root": { "class": "Layer", "name": ")" + name + R"(" } })");
    }

    static NotificationLayer* layer() { return NotificationLayer::getInstance(); }
    // Null while no banner is on display, so wait for one before using the result.
    static NotificationBanner* shown() { return layer()->getShownBanner(); }

    // The screen becomes the first child of its scene, which is the place the layer looks at. The
    // step lets the Director carry out the switch before the test goes on.
    static void runScreen(engine::Node* screen) {
        QVScene* scene = QVScene::create();
        scene->addChild(screen);
        engine::Director::getInstance()->replaceScene(scene);
        testing::step();
    }
    static engine::Node* runningScreen() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene == nullptr || scene->getChildren().empty() ? nullptr : scene->getChildren().front();
    }
    // Frames until the shown banner changes; the seconds it took.
    static float secondsUntil(const std::function<bool()>& condition) {
        float seconds = 0;
        // The condition is tested before each frame, so a state that already holds costs 0
        // seconds. The limit of 30 s turns a state that never comes into a failed check instead of
        // a hang.
        while (!condition() && seconds < 30) {
            testing::step();
            seconds += testing::kFrameTime;
        }
        return seconds;
    }
    // Swiping is enabled once the slide in has ended, which makes it the sign of a resting banner.
    // The result is null when no banner appears in time.
    static NotificationBanner* waitForRestingBanner() {
        secondsUntil([] { return shown() != nullptr && shown()->isSwipeEnabled(); });
        return shown();
    }

    testing::Harness harness;
    kivtest::UnansweredGameServer gameServer;  // the login screen's request stays in flight
};

TEST_F(NotificationLayerTest, TheLayerIsTheGamesBannerQueueWhileItExists) {
    EXPECT_EQ(BannerQueue::current(), layer());
    NotificationLayer::destroyInstance();
    EXPECT_EQ(BannerQueue::current(), nullptr);
}

TEST_F(NotificationLayerTest, TypeTextsGiveTheirTypesAndEachTypeShowsItsPieces) {
    struct Case {
        const char* text;
        NotificationBanner::NotificationType type;
        std::vector<const char*> shownPieces;
        float titleX;
        const char* labelWithMessage;
    };
    // A title position of -1 means that it is not checked. Texts are compared exactly, so an empty
    // text and "Team" with a capital both fall back to Info.
    const std::vector<Case> cases = {
        {"info", NotificationBanner::Info, {"infoTitleSprite", "infoLabel"}, -1, "infoLabel"},
        {"", NotificationBanner::Info, {"infoTitleSprite", "infoLabel"}, -1, "infoLabel"},
        {"Team", NotificationBanner::Info, {"infoTitleSprite", "infoLabel"}, -1, "infoLabel"},
        {"team", NotificationBanner::Team, {"guildMemberTitleSprite", "icon", "battleLabel"}, 215, "battleLabel"},
        {"activity", NotificationBanner::Activity, {"guildMemberTitleSprite", "infoLabel"}, 105, "infoLabel"},
        {"chat", NotificationBanner::Chat, {"guildMemberTitleSprite", "infoLabel"}, 105, "infoLabel"},
        {"room_invitation", NotificationBanner::RoomInvitation, {"guildMemberTitleSprite", "infoLabel"}, 105,
         "infoLabel"},
    };
    const std::vector<std::string> pieces = {"infoTitleSprite", "guildMemberTitleSprite", "icon", "battleLabel",
                                             "infoLabel"};
    for (const Case& c : cases) {
        BannerQueue::current()->queueNotification(c.text, "a message", 0);
        NotificationBanner* banner = waitForRestingBanner();
        ASSERT_NE(banner, nullptr) << c.text;
        EXPECT_EQ(banner->getType(), c.type) << c.text;
        // Goes through every piece, not just the expected ones, so a piece that should be hidden
        // but shows also fails.
        for (const std::string& piece : pieces) {
            const bool expected = std::find(c.shownPieces.begin(), c.shownPieces.end(), piece) != c.shownPieces.end();
            engine::Node* node = testing::findByMember(banner, piece);
            ASSERT_NE(node, nullptr) << piece;
            EXPECT_EQ(node->isVisible(), expected) << c.text << " " << piece;
        }
        if (c.titleX >= 0) {
            EXPECT_EQ(testing::findByMember(banner, "guildMemberTitleSprite")->getPositionX(), c.titleX) << c.text;
        }
        auto* label = static_cast<engine::Label*>(testing::findByMember(banner, c.labelWithMessage));
        EXPECT_EQ(label->getString(), "a message") << c.text;
        banner->dismiss();
        // The banner must be gone before the next message is queued, or the next wait would find
        // this one still resting.
        secondsUntil([] { return shown() == nullptr; });
    }

    // Queued by its type value instead of a text. It uses the icon and the battle label, like a
    // team message, but without the guild member title.
    layer()->queueNotification(NotificationBanner::Guerrilla, "event", 0);
    NotificationBanner* banner = waitForRestingBanner();
    EXPECT_TRUE(testing::findByMember(banner, "icon")->isVisible());
    EXPECT_TRUE(testing::findByMember(banner, "battleLabel")->isVisible());
    EXPECT_FALSE(testing::findByMember(banner, "infoLabel")->isVisible());
    EXPECT_FALSE(testing::findByMember(banner, "guildMemberTitleSprite")->isVisible());
}

TEST_F(NotificationLayerTest, BannersSlideInRestAndLeaveOneAtATimeHoldingShorterWhileOthersWait) {
    // All three are queued before the first frame, so the first banner has two waiting behind it,
    // the second one and the third none.
    for (const char* message : {"one", "two", "three"}) layer()->queueNotification("info", message, 0);
    std::vector<float> shownSeconds;
    for (int banner = 0; banner < 3; ++banner) {
        secondsUntil([] { return shown() != nullptr; });
        NotificationBanner* current = shown();
        EXPECT_EQ(current->getPositionX(), 320);
        EXPECT_EQ(layer()->getChildrenCount(), 1u);
        // The pointer is only compared and not followed, because the banner may be gone by the
        // time the condition turns true.
        shownSeconds.push_back(secondsUntil([current] { return shown() != current; }));
    }
    // Slide in 0.5 s, hold, slide out 0.5 s: 2 s holds while banners wait, 5 s for the last.
    ASSERT_EQ(shownSeconds.size(), 3u);
    // Times are counted in whole frames, hence the tolerance.
    EXPECT_NEAR(shownSeconds[0], 3.0f, 0.05f);
    EXPECT_NEAR(shownSeconds[1], 3.0f, 0.05f);
    EXPECT_NEAR(shownSeconds[2], 6.0f, 0.05f);
    testing::step();
    EXPECT_EQ(layer()->getChildrenCount(), 0u);
}

TEST_F(NotificationLayerTest, ABannerStartsAboveTheTopEdgeAndRestsJustBelowIt) {
    layer()->queueNotification("info", "m", 0);
    secondsUntil([] { return shown() != nullptr; });
    // Read as soon as the banner appears, before the slide has moved it from its starting height.
    EXPECT_EQ(shown()->getPositionY(), kHiddenY);
    NotificationBanner* banner = waitForRestingBanner();
    EXPECT_EQ(banner->getPositionY(), kShownY);
    EXPECT_EQ(banner->getRestPosition().y, kShownY);
}

TEST_F(NotificationLayerTest, NoBannerStartsWhileTheBattleScreenIsTheFirstChild) {
    runScreen(BattleLayer::create());
    layer()->queueNotification("info", "waits", 0);
    // Two seconds is far more than a banner needs to start, so the message still in the queue was
    // held back and not merely late.
    testing::runFor(2.0f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(layer()->getQueuedCount(), 1u);

    runScreen(SubclassedLoginLayer::create());
    // As soon as a permitted screen runs, the waiting message starts without being queued again.
    testing::runFor(0.2f);
    ASSERT_NE(shown(), nullptr);

    // A banner already on its way keeps running over a battle that starts afterwards.
    runScreen(BattleLayer::create());
    NotificationBanner* banner = shown();
    // A full run takes at most 0.5 + 5 + 0.5 = 6 s, so 7 s is enough if the battle does not pause
    // it.
    EXPECT_LT(secondsUntil([banner] { return shown() != banner; }), 7.0f);
    EXPECT_EQ(shown(), nullptr);

    // Exact class: a subclass of the battle screen does not hold banners back.
    runScreen(SubclassedBattleLayer::create());
    layer()->queueNotification("info", "shows", 0);
    testing::runFor(0.2f);
    EXPECT_NE(shown(), nullptr);
}

TEST_F(NotificationLayerTest, CleaningTheQueueDropsTheWaitingBannersButNotTheShownOne) {
    layer()->queueNotification("info", "a", 0);
    // Gives "a" time to leave the queue and be shown, so that only "b" and "c" are still waiting
    // when the queue is cleaned.
    testing::runFor(0.2f);
    layer()->queueNotification("info", "b", 0);
    layer()->queueNotification("info", "c", 0);
    layer()->cleanQueue();
    EXPECT_EQ(layer()->getQueuedCount(), 0u);
    ASSERT_NE(shown(), nullptr);
    // Longer than the 6 s a banner can last, so "a" has left, and neither "b" nor "c" has taken
    // its place.
    testing::runFor(8.0f);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(NotificationLayerTest, PermissionComparesTheScreensExactClass) {
    struct Case {
        const char* what;
        engine::Node* screen;
        bool permitted;
    };
    // The screens are only created here and do not enter a scene, so the login screen sends no
    // request and needs no quietLogin. With no screen at all, the answer is no.
    const std::vector<Case> cases = {
        {"no screen", nullptr, false},
        {"LoginLayer", LoginLayer::create(), false},
        {"VersionCheckLayer", VersionCheckLayer::create(), false},
        {"LoginBonusLayer", LoginBonusLayer::create(), false},
        {"SpecialLoginBonusLayer", SpecialLoginBonusLayer::create(), false},
        {"DungeonTipsLayer", DungeonTipsLayer::create(), false},
        {"DungeonEarnLayer", DungeonEarnLayer::create(), false},
        {"DungeonFellowsLayer", DungeonFellowsLayer::create(), false},
        {"MonsterDeckEditLayer", MonsterDeckEditLayer::create(), false},
        {"MonsterDeckLayer", MonsterDeckLayer::create(), false},
        {"a subclass of LoginLayer", SubclassedLoginLayer::create(), true},
        {"a plain node", engine::Node::create(), true},
    };
    for (const Case& c : cases) EXPECT_EQ(NotificationBanner::isPermitted(c.screen), c.permitted) << c.what;
}

TEST_F(NotificationLayerTest, ATapMovesOnByTypeFromPermittedScreensAndAlwaysDismisses) {
    struct Case {
        const char* what;
        // A function and not a finished node, so each case builds its screen just before it runs.
        std::function<engine::Node*()> screen;
        const char* type;
        bool boxOverSize;
        const char* expectedScreen;  // null: the screen stays
    };
    // The last case is a plain node: it is permitted according to the test above, but a notice
    // tapped there still does not move on. Chat and activity banners stay on the screen even where
    // a notice would leave it.
    const std::vector<Case> cases = {
        {"notice", [] { return SubclassedLoginLayer::create(); }, "info", false, "InfoCCB/InfoListLayer"},
        {"guild battle", [] { return SubclassedLoginLayer::create(); }, "team", false,
         "DungeonCCB/DungeonBattleSelectLayer"},
        {"guild battle, box over", [] { return SubclassedLoginLayer::create(); }, "team", true,
         "DungeonCCB/DungeonBoxIsFullLayer"},
        {"notice on the login screen", [] { return quietLogin(LoginLayer::create()); }, "info", false, nullptr},
        {"chat", [] { return SubclassedLoginLayer::create(); }, "chat", false, nullptr},
        {"activity", [] { return SubclassedLoginLayer::create(); }, "activity", false, nullptr},
        {"notice without a screen class", [] { return engine::Node::create(); }, "info", false, nullptr},
    };
    for (const Case& c : cases) {
        // The box holds one unit. Two units are over that size and lead to the full box screen,
        // while none leads on to the battle selection.
        const std::string units = c.boxOverSize ? R"([{"id": 1}, {"id": 2}])" : "[]";
        DataManager::getInstance()->updateKivsWithArray(engine::json::parseArray(units));
        DataManager::getInstance()->getPlayer()->setBoxSize(1);
        engine::Node* screen = c.screen();
        runScreen(screen);
        BannerQueue::current()->queueNotification(c.type, "tap me", 0);
        NotificationBanner* banner = waitForRestingBanner();
        ASSERT_NE(banner, nullptr) << c.what;
        ASSERT_TRUE(testing::tap(banner)) << c.what;
        // Leaves time for both the dismissal and a change of screen, so a screen that should stay
        // has had its chance to be replaced.
        testing::runFor(0.5f);
        EXPECT_EQ(shown(), nullptr) << c.what;
        if (c.expectedScreen != nullptr) {
            EXPECT_NE(testing::findByName(c.expectedScreen), nullptr) << c.what;
        } else {
            // Compares the node itself, so a new screen of the same class would also fail.
            EXPECT_EQ(runningScreen(), screen) << c.what;
        }
    }
}

TEST_F(NotificationLayerTest, ATapWhileSlidingInDismissesUpwardAndStillMovesOn) {
    runScreen(SubclassedLoginLayer::create());
    layer()->queueNotification("info", "early", 0);
    secondsUntil([] { return shown() != nullptr; });
    // Half of the 0.5 s slide in. The wait for a resting banner cannot be used here, since it
    // would let the slide finish.
    testing::runFor(0.25f);
    NotificationBanner* banner = shown();
    ASSERT_FALSE(banner->isSwipeEnabled());
    // Held here, so that its position can still be read once the layer has let it go.
    banner->retain();
    ASSERT_TRUE(testing::tap(banner));
    testing::step();
    testing::runFor(0.1f);
    // Out of view above the top edge: the shown position plus the banner's height.
    EXPECT_EQ(banner->getPositionY(), kShownY + kBannerHeight);
    banner->release();
    testing::runFor(0.2f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_NE(testing::findByName("InfoCCB/InfoListLayer"), nullptr);
}

TEST_F(NotificationLayerTest, ADragMovesTheBannerWithinItsRangeAndDismissesWithoutMovingOn) {
    // A notice tapped on this screen would open the notice list, so staying here can only come
    // from the drag.
    engine::Node* screen = SubclassedLoginLayer::create();
    runScreen(screen);
    layer()->queueNotification("info", "drag me", 0);
    NotificationBanner* banner = waitForRestingBanner();
    const engine::Vec2 start(320, kShownY);

    testing::press(start);
    struct Move {
        float up;  // world y grows upward, view y downward
        float expectedY;
    };
    // The banner follows the finger up to 43 above its rest and 20 below it, from 1119 down to
    // 1056. A move of 50 stops at 1119 and one of -60 at 1056. In the last row the finger is back
    // at its start, but the banner stays at 1056.
    const std::vector<Move> moves = {
        {10, kShownY + 10}, {30, kShownY + 30}, {43, kShownY + 43}, {44, kShownY + 43},
        {50, kShownY + 43}, {-20, kShownY - 20}, {-60, kShownY - 20}, {0, kShownY - 20},
    };
    for (const Move& move : moves) {
        testing::moveTo(engine::Vec2(start.x, start.y + move.up));
        EXPECT_EQ(banner->getPositionY(), move.expectedY) << move.up;
    }
    // Letting go dismisses the banner even though it lies below its resting place, so the
    // direction of the drag does not matter.
    testing::release();
    testing::runFor(0.5f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(runningScreen(), screen);

    // Thirty points up and let go: dismissed, and no move to another screen.
    layer()->queueNotification("info", "again", 0);
    // The second banner must be at rest as well, because dragging begins only once swiping is
    // enabled.
    waitForRestingBanner();
    testing::drag(start, engine::Vec2(start.x, start.y + 30), 0.2f, 4);
    testing::runFor(0.5f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(runningScreen(), screen);
}

}  // namespace
