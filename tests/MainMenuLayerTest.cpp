/*
 * Drives the bottom menu inside a running scene and checks what a player would meet: badges, item
 * images, sounds and the screen that a tap leads to. A small layout written to the resource folder
 * embeds the menu, and loading it hands the menu to the screen object, through which the tests
 * reach it. Player, guild and login state sit in shared objects, while the battle counts come from
 * the fixture's server. Tests therefore set state before they build a screen, or run frames until
 * a change shows. The battle observer and the cloud frame outlive a screen, so the fixture resets
 * both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/BadgeNode.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/JoinableBattleObserver.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenu/MainMenuCloudLayer.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLayer.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/json/Json.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Sprite.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"
#include "tests/support/SignedInFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;
using testsupport::SigningGameServer;

constexpr int kUserId = 7001;
// Has to equal the duration of the "Outro" timeline in kMenuScreen, because the tests run the
// clock by this value to land before or after its end.
constexpr float kOutroSeconds = 0.3f;
constexpr float kPollSeconds = 15;

// A screen that embeds the bottom menu and plays a 0.3 s "Outro" before the menu moves on.
class MenuScreen : public QVLayer {
public:
    static MenuScreen* create() { return engine::create<MenuScreen>(); }
    // Receives the menu while the layout loads. The name must match the "member" entry in
    // kMenuScreen; for another target, another name or a node that is not a MainMenuLayer it
    // returns false.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) override {
        if (target != this || name != "mainMenu") return false;
        menu = dynamic_cast<MainMenuLayer*>(node);
        return menu != nullptr;
    }
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    MainMenuLayer* menu = nullptr;
};

// Lets the layout reader build a MenuScreen for the class name "MenuScreen"; the name is tied to
// this loader in the fixture's constructor.
class MenuScreenLoader : public engine::LayerLoader {
public:
    engine::Node* createNode(engine::Node*, engine::LayoutReader*) override { return MenuScreen::create(); }
};

// The "member" entry with target "root" is what leads to onAssignCCBMemberVariable on the screen.
// "Outro" has autoplay off, so it waits until it is started, then fades "content" from 255 to 0
// over 0.3 s.
constexpr const char* kMenuScreen = R"({ "format": 1,
  "root": { "class": "MenuScreen", "properties": { "size": ["100%", "100%"] }, "children": [
    { "class": "Node", "id": "content", "properties": { "size": [640, 800] } },
    { "include": "MainMenuLayer", "member": { "name": "mainMenu", "target": "root" } } ] },
  "timelines": [ { "name": "Outro", "duration": 0.3, "next": null, "autoplay": false,
    "tracks": [ { "node": "content", "property": "opacity", "keys": [[0, 255], [0.3, 0]] } ] } ] })";

// Every screen the menu leads to, as a named node.
const std::vector<std::string> kTargets = {
    LayoutNames::HomeLayer,     LayoutNames::DungeonMenuLayer, LayoutNames::DungeonBoxIsFullLayer,
    LayoutNames::MonsterMenuLayer, LayoutNames::TeamHomeLayer, LayoutNames::GachaMenuLayer,
    LayoutNames::OthersMenuLayer, LayoutNames::ReloginLayer};

const char* const kItems[] = {"friendMenuItem", "dungeonMenuItem", "monsterMenuItem",
                              "teamMenuItem",   "gachaMenuItem",   "othersMenuItem"};

class MainMenuLayerTest : public testsupport::SignedInFixture {
protected:
    // Puts the loader, the sound file and the layouts in place before a test builds a screen. The
    // server starts with no battles and raid -1, so the dungeon badge has nothing to show unless a
    // test changes the answer.
    MainMenuLayerTest() : SignedInFixture(kUserId, "acct-menu", "sess-menu") {
        scene = kivtest::ScreenFixture::startScreens(harness);
        engine::LoaderLibrary::getShared()->registerLoader("MenuScreen", engine::create<MenuScreenLoader>());
        const std::string root = harness.resourcePath();
        kivtest::writeFile(root, "se/se_yes.mp3", "sound");
        kivtest::writeFile(root, "ccb/Test/MenuScreen.layout", kMenuScreen);
        for (const std::string& target : kTargets) kivtest::writeNamedLayout(root, target);
        answerBattleCount(0, -1);
        // A static value that would otherwise carry the previous test's cloud position into this
        // one.
        MainMenuCloudLayer::sharedFrame = 0;
    }
    ~MainMenuLayerTest() override {
        // Drops the shared observer along with its counts and polling state, so the next test
        // starts with a new one.
        JoinableBattleObserver::destroyInstance();
        MainMenuCloudLayer::sharedFrame = 0;
    }

    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
    // Sets the reply to later count requests; (2, -1) gives {"status":1,"count":2,"raid":-1}. The
    // dungeon badge test calls it again for each case and relies on the newest answer being
    // served.
    void answerBattleCount(int count, int raid) {
        server.on("/battles/count", SigningGameServer::Signing::AccountAndSession,
                  {200, R"({"status":1,"count":)" + std::to_string(count) + R"(,"raid":)" + std::to_string(raid) + "}"});
    }
    // An update with an empty member list and no team id stands for having no guild.
    static void leaveGuild() { player()->team->updateData(engine::json::parseDictionary(R"({"members": []})")); }
    // The player's guild, led by `leaderId`.
    static void joinGuild(int leaderId) {
        // Clears the former guild first, so that consecutive cases with different leaders do not
        // build on each other's data.
        leaveGuild();
        engine::Dictionary* team = engine::json::parseDictionary(
            R"({"team_id": 12, "name": "Dawn", "leader_user_id": )" + std::to_string(leaderId) + R"(, "leader_deck": []})");
        player()->team->updateData(team);
    }

    // The test screen with its menu, shown in a new scene.
    MenuScreen* showScreen() {
        auto* screen = dynamic_cast<MenuScreen*>(kiv::createNodeFromCCB("Test/MenuScreen"));
        // Null means the layout did not produce a MenuScreen. Callers assert on the result before
        // they touch its menu.
        if (screen == nullptr) return nullptr;
        kiv::transitionTo(screen);
        // Runs a frame after the scene change is requested, so callers get a screen that has had
        // the chance to enter.
        testing::step();
        return screen;
    }
    // Gives null when the member is missing or has another type, as does badge() below.
    static MainMenuItem* item(MainMenuLayer* menu, const char* member) {
        return dynamic_cast<MainMenuItem*>(testing::findByMember(menu, member));
    }
    static BadgeNode* badge(MainMenuLayer* menu, const char* member) {
        return dynamic_cast<BadgeNode*>(testing::findByMember(menu, member));
    }
    static std::string shownTarget() { return kivtest::ScreenFixture::shownLayoutOf(kTargets); }
    // Taps the entry and lets the outro end; the screen it led to ("" for none).
    static std::string tapEntry(MainMenuLayer* menu, const char* member) {
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void. The extra 0.1 s below carries the clock past the end of the outro, 0.4 s
        // in total.
        EXPECT_TRUE(testing::tap(testing::findByMember(menu, member))) << member;
        testing::runFor(kOutroSeconds + 0.1f);
        return shownTarget();
    }

    QVScene* scene = nullptr;
};

// The expected gacha numbers fit one per 200 friend points, rounded down: 199 gives 0, 399 gives 1
// and 450 gives 2. The guild number is the applicant count, shown to the leader only and capped,
// so 150 reads 99.
TEST_F(MainMenuLayerTest, TheGachaAndGuildBadgesFollowFriendPointsAndTheLeadersApplicants) {
    struct Case {
        int friendPoints;
        int leaderId;  // 0: no guild
        int applicants;
        int gachaBadge;  // 0: hidden
        int guildBadge;
    };
    const std::vector<Case> cases = {
        {399, 0, 5, 1, 0},
        {199, 0, 5, 0, 0},
        {450, kUserId, 150, 2, 99},
        {0, kUserId, 3, 0, 3},
        {0, kUserId, 0, 0, 0},
        {0, kUserId + 1, 7, 0, 0},  // a member who does not lead the guild
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.friendPoints << " points, leader " << c.leaderId);
        // State is set before the screen is built because no notification is posted here; the
        // badges must come out right from the menu's own setup.
        player()->setFriendPoint(c.friendPoints);
        leaveGuild();
        if (c.leaderId != 0) joinGuild(c.leaderId);
        kiv::SaveDataManager::getInstance()->setApplyUserCount(c.applicants);
        MenuScreen* screen = showScreen();
        ASSERT_NE(screen, nullptr);
        BadgeNode* gacha = badge(screen->menu, "gachaBadge");
        BadgeNode* guild = badge(screen->menu, "teamApplyBadge");
        EXPECT_EQ(gacha->isVisible(), c.gachaBadge > 0);
        EXPECT_EQ(guild->isVisible(), c.guildBadge > 0);
        if (c.gachaBadge > 0) {
            EXPECT_NE(testing::findByText(gacha, std::to_string(c.gachaBadge)), nullptr);
            // Compares pointers: the menu item must hold the very sprite of the badge, which is
            // how the item can tint it along with its own state.
            EXPECT_EQ(item(screen->menu, "gachaMenuItem")->getBadge(), gacha->getBadgeSprite());
        }
        if (c.guildBadge > 0) {
            EXPECT_NE(testing::findByText(guild, std::to_string(c.guildBadge)), nullptr);
            EXPECT_EQ(item(screen->menu, "teamMenuItem")->getBadge(), guild->getBadgeSprite());
        }
    }
}

TEST_F(MainMenuLayerTest, ALeadersGuildBadgeFollowsTheApplicantNotification) {
    joinGuild(kUserId);
    MenuScreen* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    BadgeNode* guild = badge(screen->menu, "teamApplyBadge");
    EXPECT_FALSE(guild->isVisible());
    // The count is stored before the notification goes out, since the notification is posted with
    // a name alone and the menu has to read the number from the save data.
    kiv::SaveDataManager::getInstance()->setApplyUserCount(4);
    engine::NotificationCenter::getInstance()->postNotification(MainMenuLayer::kApplyUsersNotification);
    EXPECT_TRUE(guild->isVisible());
    EXPECT_NE(testing::findByText(guild, "4"), nullptr);
}

TEST_F(MainMenuLayerTest, TheDungeonBadgeCountsJoinableBattlesAndRaidsOnceTheObserverHasPolled) {
    struct Case {
        int battles, raids;
        int shown;  // 0: hidden
    };
    // A raid value of -1 adds nothing: 2 battles with raid -1 show 2, not 1, while 2 battles and 1
    // raid show 3. One screen serves the whole table, so the badge also has to change its number
    // and hide again.
    const std::vector<Case> cases = {{2, -1, 2}, {0, 3, 3}, {2, 1, 3}, {0, -1, 0}, {0, 0, 0}};
    MenuScreen* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(JoinableBattleObserver::getInstance()->isPolling());
    BadgeNode* dungeon = badge(screen->menu, "dungeonBadge");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.battles << " battles, " << c.raids << " raids");
        // The answer must change before the clock runs, so that the next poll picks it up.
        answerBattleCount(c.battles, c.raids);
        testing::runFor(kPollSeconds);
        JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
        // Two waits follow one another: first until the observer holds the new counts, then for
        // the badge interval, after which the menu has copied them into its badge. Checking right
        // after the poll could still see the old number.
        ASSERT_TRUE(testing::pumpUntil(
            [&] { return observer->getCount() == c.battles && observer->getRaidCount() == c.raids; }, 10));
        testing::runFor(MainMenuLayer::kBattleBadgeInterval);
        EXPECT_EQ(dungeon->isVisible(), c.shown > 0);
        if (c.shown > 0) {
            EXPECT_NE(testing::findByText(dungeon, std::to_string(c.shown)), nullptr);
            EXPECT_EQ(item(screen->menu, "dungeonMenuItem")->getBadge(), dungeon->getBadgeSprite());
        }
    }
}

TEST_F(MainMenuLayerTest, TheMenuPollsJoinableBattlesOnlyWhileOnScreenAcrossAFadedMove) {
    JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
    MenuScreen* first = showScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(observer->isPolling());
    auto* second = dynamic_cast<MenuScreen*>(kiv::createNodeFromCCB("Test/MenuScreen"));
    QVScene* next = QVScene::create();
    next->addChild(second);
    // Builds the fade by hand so that its length is known: 0.3 s, which the 0.4 s run below
    // outlasts.
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.3f, next));
    testing::step();  // the new screen enters before the old one leaves
    EXPECT_TRUE(observer->isPolling());
    testing::runFor(0.4f);
    // By now the old screen has left. Had its exit simply switched polling off, the new menu would
    // have lost the polling it needs, and this check would fail.
    EXPECT_TRUE(observer->isPolling());
    // An empty scene holds no menu, so with the last one gone polling has to end.
    engine::Director::getInstance()->replaceScene(QVScene::create());
    testing::step();
    EXPECT_FALSE(observer->isPolling());
}

TEST_F(MainMenuLayerTest, EachEntryLeadsToItsScreenAfterTheOutroOrToReloginWhileALoginIsNeeded) {
    struct Case {
        const char* item;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"friendMenuItem", LayoutNames::HomeLayer},         {"dungeonMenuItem", LayoutNames::DungeonMenuLayer},
        {"monsterMenuItem", LayoutNames::MonsterMenuLayer}, {"teamMenuItem", LayoutNames::TeamHomeLayer},
        {"gachaMenuItem", LayoutNames::GachaMenuLayer},     {"othersMenuItem", LayoutNames::OthersMenuLayer},
    };
    for (bool needsLogin : {false, true}) {
        kiv::SaveDataManager::getInstance()->setNeedsLogin(needsLogin);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.item << (needsLogin ? " needing a login" : ""));
            MenuScreen* screen = showScreen();
            ASSERT_NE(screen, nullptr);
            // Marks Others as current and allows it to be tapped again; without the second call
            // the tap on "othersMenuItem" would be ignored as the current entry. The other five
            // entries are not current and need no such permission.
            screen->menu->setSelectedMenu(MainMenuLayer::Others);
            screen->menu->setSelectedMenuEnabled(true);
            screen->menu->setOutroDoer(screen);
            // While a login is needed, all six entries end at the relogin screen in place of their
            // own target.
            EXPECT_EQ(tapEntry(screen->menu, c.item), needsLogin ? LayoutNames::ReloginLayer : c.target);
        }
    }
}

TEST_F(MainMenuLayerTest, TheOutroPlaysFirstAndTheTappedEntryCannotBeTappedTwice) {
    MenuScreen* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    screen->menu->setOutroDoer(screen);
    MainMenuItem* gacha = item(screen->menu, "gachaMenuItem");
    ASSERT_TRUE(testing::tap(gacha));
    testing::step();
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);
    // The entry is disabled as soon as the tap is handled, while the outro still runs; its sticky
    // selection keeps it looking chosen meanwhile.
    EXPECT_FALSE(gacha->isEnabled());
    EXPECT_TRUE(gacha->isStickySelected());
    EXPECT_EQ(screen->menu->getSelectedMenu(), MainMenuLayer::Gacha);
    // Stops about 0.15 s into the 0.3 s outro, when no target may be showing yet. The second run
    // adds 0.25 s and so passes the end.
    testing::runFor(kOutroSeconds / 2);
    EXPECT_EQ(shownTarget(), "");
    testing::runFor(kOutroSeconds / 2 + 0.1f);
    EXPECT_EQ(shownTarget(), LayoutNames::GachaMenuLayer);
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);
}

TEST_F(MainMenuLayerTest, TheCurrentEntryIsIgnoredUnlessTheScreenAllowsItAgain) {
    MenuScreen* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    screen->menu->setSelectedMenu(MainMenuLayer::Home);
    // An ignored tap leaves no trace: no screen change, no sound, and the entry stays usable for
    // the second tap below. No outro doer is set here, so the menu must also move on without one.
    EXPECT_EQ(tapEntry(screen->menu, "friendMenuItem"), "");
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 0u);
    screen->menu->setSelectedMenuEnabled(true);
    EXPECT_EQ(tapEntry(screen->menu, "friendMenuItem"), LayoutNames::HomeLayer);
}

TEST_F(MainMenuLayerTest, AFullBoxSendsTheAdventureEntryToTheBoxFullNotice) {
    player()->setBoxSize(1);
    // Two units against a box size of 1 put the player over the limit, which diverts the dungeon
    // entry from its usual screen.
    player()->setKivs({kiv::Kiv::createWithLv(1, 1, 1, 0, 0), kiv::Kiv::createWithLv(1, 1, 1, 0, 0)});
    for (kiv::Kiv* unit : player()->getKivs()) unit->retain();
    MenuScreen* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(tapEntry(screen->menu, "dungeonMenuItem"), LayoutNames::DungeonBoxIsFullLayer);
}

TEST_F(MainMenuLayerTest, ItemImagesAndTheBadgeGreyFollowTheItemsState) {
    // 400 points give the gacha entry a badge, whose colour is read below.
    player()->setFriendPoint(400);
    MenuScreen* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    MainMenuItem* gacha = item(screen->menu, "gachaMenuItem");
    engine::Node* badgeBackground = gacha->getBadge();
    ASSERT_NE(badgeBackground, nullptr);
    // Joins the names of all visible images, so two showing at once would read "normalselected"
    // and fail. Each check thus also proves that exactly one image is visible.
    auto shown = [gacha] {
        std::string which;
        if (gacha->getNormalImage()->isVisible()) which += "normal";
        if (gacha->getSelectedImage()->isVisible()) which += "selected";
        if (gacha->getDisabledImage()->isVisible()) which += "disabled";
        return which;
    };
    EXPECT_EQ(shown(), "normal");
    EXPECT_EQ(badgeBackground->getColor(), engine::Color3B(255, 255, 255));

    screen->menu->setEnableMenu(false);
    EXPECT_EQ(shown(), "disabled");
    EXPECT_EQ(badgeBackground->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_FALSE(screen->menu->getMenu()->isEnabled());

    // Selection wins over the disabled state: the menu is still switched off, yet the entry shows
    // its selected image and the badge returns from grey 166 to full white.
    screen->menu->setSelectedMenu(MainMenuLayer::Gacha);
    EXPECT_EQ(shown(), "selected");
    EXPECT_EQ(badgeBackground->getColor(), engine::Color3B(255, 255, 255));

    // Disabling the entry by itself also drops its sticky selection, which is why the disabled
    // image comes back.
    screen->menu->enableMenu(MainMenuLayer::Gacha, false);
    EXPECT_FALSE(gacha->isStickySelected());
    EXPECT_FALSE(screen->menu->isSelectedMenuEnabled());
    EXPECT_EQ(shown(), "disabled");

    // Switching the whole menu on also revives the entry that was disabled individually just
    // before.
    screen->menu->setEnableMenu(true);
    EXPECT_EQ(shown(), "normal");
    screen->menu->enableMenu(9, false);  // no such entry
    EXPECT_TRUE(gacha->isEnabled());
}

TEST_F(MainMenuLayerTest, DisablingTheMenuSwitchesTheChatBarsToggleWithIt) {
    MenuScreen* screen = showScreen();
    ASSERT_NE(screen, nullptr);
    auto* toggle = dynamic_cast<engine::MenuItem*>(testing::findByMember(screen->menu->getChatBar(), "toggleButton"));
    ASSERT_NE(toggle, nullptr);
    screen->menu->setEnableAllMenuItems(false);
    EXPECT_FALSE(toggle->isEnabled());
    // Unlike setEnableMenu(false), which turns off the menu node itself, this call leaves that
    // node enabled and works on the items, including the chat bar's toggle.
    EXPECT_TRUE(screen->menu->getMenu()->isEnabled());
    screen->menu->setEnableAllMenuItems(true);
    EXPECT_TRUE(toggle->isEnabled());
}

TEST_F(MainMenuLayerTest, TheCloudsCarryOnFromOneScreenToTheNext) {
    MenuScreen* first = showScreen();
    ASSERT_NE(first, nullptr);
    // Returns null when the screen has no cloud layer, which the assertion below catches on the
    // first screen.
    auto clouds = [](MenuScreen* screen) {
        std::vector<MainMenuCloudLayer*> found = testing::findAll<MainMenuCloudLayer>(screen);
        return found.empty() ? nullptr : found.front();
    };
    ASSERT_NE(clouds(first), nullptr);
    ASSERT_NE(clouds(first)->getAnimation(), nullptr);
    testing::runFrames(90);
    const int frame = MainMenuCloudLayer::sharedFrame;
    // The shared frame starts from 0 in the fixture, so 90 frames must bring it to at least 89;
    // one frame of slack is allowed.
    EXPECT_GE(frame, 89);
    EXPECT_EQ(clouds(first)->getAnimation()->getCurrentFrame(), frame);

    MenuScreen* second = showScreen();
    ASSERT_NE(second, nullptr);
    // The new screen's clouds must resume where the old ones stood. If the shared frame was 90,
    // the range is 90 to 92, leaving room for the frame that showScreen runs; a restarted
    // animation would be near 0.
    EXPECT_GE(clouds(second)->getAnimation()->getCurrentFrame(), frame);
    EXPECT_LE(clouds(second)->getAnimation()->getCurrentFrame(), frame + 2);
}

}  // namespace
