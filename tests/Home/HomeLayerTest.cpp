/*
 * Drives the Home screen against a test game server and checks what it shows, what it hides and
 * where its buttons lead. The fixture signs a player in, writes stub files for the screens Home
 * can open and gives the server good default answers. A test then changes answers or player data
 * first and moves to Home afterwards, since Home reads both on entry. showHome() makes the move
 * and waits for the answers; tests that look at an earlier moment make the move themselves. Nodes
 * are looked up by name, and shownTarget() tells which screen replaced Home once the outro has
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/Banners.h"
#include "Classes/API/UserBadge.h"
#include "Classes/BadgeNode.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Home/HomeBannerTableView.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/ScoutManager.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"
#include "tests/TouchableNames.h"
#include "tests/support/SignedInFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;
using testsupport::SigningGameServer;

constexpr int kUserId = 7300;
// Seconds of frames to run after a tap until the next screen is up. One frame after the tap Home
// must still be showing.
constexpr float kOutro = 0.25f;

// Five of thirty members and rank 3, which the guild panel must show as " 5/30" and "3".
constexpr const char* kSummary =
    R"({"status": 1, "team_id": 12, "name": "Dawn", "member_count": 5, "max_member_count": 30, "display_rank": 3})";
// Two banners, of which the carousel keeps only the first, because it drops a banner that leads to
// the battle screen.
constexpr const char* kBanners = R"({"status": 1, "banner_properties": [
  {"image_path": "banners/b0.png", "transition_to": "GachaCCB/GachaMenuLayer", "url_1": "", "url_2": ""},
  {"image_path": "banners/b1.png", "transition_to": "Battle/BattleLayer", "url_1": "", "url_2": ""}]})";
// Two of the three missions, 2 and 4, have status 0. The mission badge counts those across both
// groups, so it shows 2.
constexpr const char* kMissions = R"({"status": 1, "missions": {"login": [{"id": 2, "status": 0}, {"id": 3, "status": 1}],
                                      "chat": [{"id": 4, "status": 0}]}})";
// coupon_unreceived is the number shown on the present badge.
constexpr const char* kBadge = R"({"status": 1, "coupon_unreceived": 2, "new_event_stage_exist": false})";

// These serve two purposes: the fixture writes a stub layout for each name, and shownTarget()
// looks for the shown one among them. A new destination has to be added here or shownTarget()
// returns an empty string for it. InfoListLayer is left out because it is recognised by its type.
const std::vector<std::string> kTargets = {
    LayoutNames::UnreceivedPresentLayer, LayoutNames::ScoutAcceptLayer, LayoutNames::MissionSelectLayer,
    LayoutNames::TeamHomeLayer,          LayoutNames::DungeonSpecialAreaSelectLayer,
    LayoutNames::DungeonBoxIsFullLayer,  LayoutNames::GachaMenuLayer,   LayoutNames::RankingLayer};

class HomeLayerTest : public testsupport::SignedInFixture {
protected:
    // Sets up the plain case: a guild member with a free box, no scout offers, no notices and the
    // first stage cleared. A test changes only the part it is about.
    HomeLayerTest() : SignedInFixture(kUserId, "acct-home", "sess-home") {
        kivtest::ScreenFixture::startScreens(harness);
        const std::string root = harness.resourcePath();
        kivtest::writeFile(root, "se/se_yes.mp3", "sound");
        for (int i = 0; i < 2; ++i) {
            // The names match the image_path values in kBanners, b0 and b1.
            kivtest::writeFile(root, "ccb/banners/b" + std::to_string(i) + ".png", kivtest::pngHeader(500, 120));
        }
        for (const std::string& target : kTargets) kivtest::writeNamedLayout(root, target);
        answer("/team/summary", kSummary);
        answer("/banners", kBanners);
        answer("/mission/list", kMissions);
        answer("/user/badge", kBadge);
        // With no offers the scout button stays hidden unless a test answers otherwise.
        answer("/user/scout/number_of", R"({"status": 1, "number_of_scout": 0})");
        answer("/informations", R"({"status": 1, "informations": []})");
        // The guild id ends up in the summary request, and the name is what the panel falls back
        // on when that request fails.
        player()->team->updateData(engine::json::parseDictionary(R"({"team_id": 12, "name": "Dawn"})"));
        // A cleared stage keeps the guide arrow away.
        player()->clearedStageIds = {1};
        setBox(false);
        // The flag is static and outlives a single test, so it is reset here and again in the
        // destructor; otherwise the outcome would depend on the order of the tests.
        InfoListLayer::resetLoadedFlag();
    }
    ~HomeLayerTest() override { InfoListLayer::resetLoadedFlag(); }

    // Sets the answer for one path. Tests call it again for a path the constructor already set,
    // and the later answer must win. The delay is in seconds and holds the answer back, which lets
    // a test look at Home while it is still waiting.
    void answer(const std::string& path, const std::string& body, int httpStatus = 200, double delay = 0) {
        server.on(path, SigningGameServer::Signing::AccountAndSession, {httpStatus, body, delay});
    }
    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
    // Fills the box by shrinking it rather than by adding units: one unit is over a size of 0 but
    // well within a size of 10.
    static void setBox(bool overSize) {
        player()->setBoxSize(overSize ? 0 : 10);
        kiv::Kiv* unit = kiv::Kiv::createWithLv(1, 1, 1, 0, 0);
        unit->retain();
        player()->setKivs({unit});
    }

    // Home by its layout name, as the menu moves there, once its guild summary has been answered.
    HomeLayer* showHome() {
        kiv::transitionTo(LayoutNames::HomeLayer);
        testing::step();
        // The result is null when another screen came up, so callers check it before using it.
        auto* home = dynamic_cast<HomeLayer*>(kivtest::ScreenFixture::shownScreen());
        if (home == nullptr) return nullptr;
        // The indicator goes away when the guild summary is dealt with, whether it succeeded or
        // failed, so this wait also works for the failure tests.
        EXPECT_TRUE(testing::pumpUntil([home] { return home->getSmallActivityIndicator() == nullptr; }, 10));
        // Compares with the count left by the previous visit. On a second visit in the same test
        // the total is already 1, so waiting for "more than 0" would end before the new request
        // was made.
        testing::pumpUntil([this] { return acceptedRequestsTo("/user/badge") > badgeRequests_; }, 10);
        badgeRequests_ = acceptedRequestsTo("/user/badge");
        // The condition is never true, so this pumps for the full 0.2 seconds. An accepted request
        // only means the server has it; the answer still has to travel back and be handled.
        testing::pumpUntil([] { return false; }, 0.2f);  // the other answers on loopback
        testing::step();
        return home;
    }
    // Finds a node by member name and casts it. The result is null if the name is missing or the
    // node has another type, and text() and badgeNumber() use it unchecked, so they need a name
    // that exists.
    template <class T>
    static T* member(engine::Node* root, const char* name) {
        return dynamic_cast<T*>(testing::findByMember(root, name));
    }
    static std::string text(engine::Node* root, const char* name) { return member<engine::Label>(root, name)->getString(); }
    // Reads a badge as the player sees it: 0 when it is hidden, otherwise the number in the first
    // label beneath it. A visible badge without a label gives -1, which keeps it apart from a
    // hidden one.
    static int badgeNumber(HomeLayer* home, const char* name) {
        auto* badge = member<BadgeNode>(home, name);
        if (!badge->isVisible()) return 0;
        for (engine::Node* node : testing::allNodes(badge)) {
            if (auto* label = dynamic_cast<engine::Label*>(node)) return std::stoi(label->getString());
        }
        return -1;
    }
    // Returns an empty string while none of the known destinations is up, for example while Home
    // is still playing its outro.
    static std::string shownTarget() {
        const std::string shown = kivtest::ScreenFixture::shownLayoutOf(kTargets);
        if (!shown.empty()) return shown;
        if (dynamic_cast<InfoListLayer*>(kivtest::ScreenFixture::shownScreen()) != nullptr) return LayoutNames::InfoListLayer;
        return "";
    }

    // Badge requests the server had accepted by the end of the last showHome().
    std::size_t badgeRequests_ = 0;
};

TEST_F(HomeLayerTest, EnteringAsksForTheFourAnswersAndShowsWhatTheyCarry) {
    HomeLayer* home = showHome();
    ASSERT_NE(home, nullptr) << testing::dumpTree();
    // Exactly one request each, so a screen that asks twice on entry fails here.
    for (const char* path : {"/team/summary", "/banners", "/mission/list", "/user/badge"}) {
        EXPECT_EQ(acceptedRequestsTo(path), 1u) << path;
    }
    bool askedForTheGuild = false;
    for (const SigningGameServer::Received& received : server.received()) {
        if (received.path != "/team/summary") continue;
        // Reads the guild id back from the request the server received. It must be the 12 the
        // fixture gave the player, not a value from the answer.
        askedForTheGuild = engine::json::parseDictionary(received.requestJson)->intValue("team_id") == 12;
    }
    EXPECT_TRUE(askedForTheGuild);
    auto* banners = member<HomeBannerTableView>(home, "bannerScrollView");
    EXPECT_TRUE(banners->isVisible());
    EXPECT_EQ(banners->getBanners().size(), 1u);  // the battle screen is not a banner's target
    EXPECT_EQ(kivtest::unnamedTouchables(home), std::vector<std::string>{});  // a script taps them by name
    EXPECT_EQ(badgeNumber(home, "missionBadge"), 2);
    EXPECT_EQ(badgeNumber(home, "presentBadge"), 2);
    EXPECT_EQ(text(home, "teamName"), "Dawn");
    EXPECT_EQ(text(home, "teamNumber"), " 5/30");
    EXPECT_EQ(text(home, "teamMyRank"), "3");
    // White is the normal tint. While the summary is pending the panel is darkened to 128, so this
    // shows that the tint was put back.
    EXPECT_EQ(member<engine::Node>(home, "teamInfoFrame")->getColor(), engine::Color3B(255, 255, 255));
    auto* menu = member<MainMenuLayer>(home, "mainMenu");
    EXPECT_EQ(menu->getSelectedMenu(), MainMenuLayer::Home);
    EXPECT_EQ(menu->getOutroDoer(), home);
    EXPECT_EQ(menu->getLocalZOrder(), 2);
}

// Looks at Home one frame after the move, so showHome() can't be used: it returns only once the
// indicator has gone.
TEST_F(HomeLayerTest, BeforeTheAnswersTheBadgesAndCarouselAreHiddenAndTheGuildPanelBusy) {
    // One second of delay keeps the guild panel waiting while the checks below run.
    answer("/team/summary", kSummary, 200, 1.0);
    kiv::transitionTo(LayoutNames::HomeLayer);
    testing::step();
    auto* home = dynamic_cast<HomeLayer*>(kivtest::ScreenFixture::shownScreen());
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(member<HomeBannerTableView>(home, "bannerScrollView")->isVisible());
    EXPECT_FALSE(member<BadgeNode>(home, "presentBadge")->isVisible());
    EXPECT_FALSE(member<BadgeNode>(home, "missionBadge")->isVisible());
    EXPECT_NE(home->getSmallActivityIndicator(), nullptr);
    // The indicator must sit inside the guild panel, not over the whole screen.
    EXPECT_EQ(home->getSmallActivityIndicator()->getParent(), testing::findByMember(home, "teamInfoFrame"));
    EXPECT_EQ(member<engine::Node>(home, "teamInfoFrame")->getColor(), engine::Color3B(128, 128, 128));
    // Waits for the delayed summary, which also proves that its arrival stops the indicator.
    ASSERT_TRUE(testing::pumpUntil([home] { return home->getSmallActivityIndicator() == nullptr; }, 10));
}

// Taps each button and follows the move in two stages: one frame later Home is still up but has
// let go of its requests, and after the outro the destination is showing. The battle button
// appears twice because a full box sends the player to another screen.
TEST_F(HomeLayerTest, EachButtonPlaysTheOutroAndMovesToItsScreen) {
    struct Case {
        const char* name;
        bool fullBox;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"infoButton", false, LayoutNames::InfoListLayer},
        {"presentButton", false, LayoutNames::UnreceivedPresentLayer},
        {"missionButton", false, LayoutNames::MissionSelectLayer},
        {"teamInfoFrame", false, LayoutNames::TeamHomeLayer},
        {"battleButton", false, LayoutNames::DungeonSpecialAreaSelectLayer},
        {"battleButton", true, LayoutNames::DungeonBoxIsFullLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << (c.fullBox ? " with a full box" : ""));
        // Set before Home is shown, and for every case, so that the full box of one case can't
        // leak into another.
        setBox(c.fullBox);
        HomeLayer* home = showHome();
        ASSERT_NE(home, nullptr);
        // Some buttons are members of the layout owner and others only have a node name, so both
        // lookups are tried.
        engine::Node* button = testing::findByMember(home, c.name);
        if (button == nullptr) button = testing::findByName(home, c.name);
        ASSERT_TRUE(testing::tap(button));
        testing::step();
        // With no delegate, a late answer can't reach a screen that is on its way out.
        EXPECT_EQ(home->getBannersRequest()->getDelegate(), nullptr);  // cleared before the outro
        EXPECT_EQ(home->getUserBadgeRequest()->getDelegate(), nullptr);
        EXPECT_EQ(shownTarget(), "");
        testing::runFor(kOutro);
        EXPECT_EQ(shownTarget(), c.target);
        if (auto* list = dynamic_cast<InfoListLayer*>(kivtest::ScreenFixture::shownScreen())) {
            // The list holds input off until its notices have come.
            ASSERT_TRUE(testing::pumpUntil([list] { return list->getActivityIndicator() == nullptr; }, 10));
        }
    }
    // One sound per tap, six in all, so entering Home must not play it.
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), cases.size());
    // The first case left these static settings behind: closing the notice list leads back to
    // Home, without a fade.
    EXPECT_EQ(InfoListLayer::getNextLayerName(), LayoutNames::HomeLayer);
    EXPECT_FALSE(InfoListLayer::useNextLayerFade());
}

TEST_F(HomeLayerTest, TheScoutButtonShowsOnlyWithOffersAndItsMarkBlinks) {
    answer("/user/scout/number_of", R"({"status": 1, "number_of_scout": 2})");
    ScoutManager* scouts = ScoutManager::getInstance();
    // The offers are fetched by ScoutManager, not by Home, so its number has to reach 2 before
    // Home is shown.
    ASSERT_TRUE(testing::pumpUntil([scouts] { return scouts->getScoutsNumber() == 2; }, 10));
    HomeLayer* home = showHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(testing::findByMember(home, "scoutButton")->isVisible());
    auto* mark = member<engine::Sprite>(home, "scoutBadge");
    EXPECT_TRUE(mark->isVisible());
    // The single running action is the blinking.
    EXPECT_EQ(mark->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(testing::logs().contains("scouted 2"));
    ASSERT_TRUE(testing::tap(testing::findByMember(home, "scoutButton")));
    testing::runFor(kOutro + 0.05f);
    EXPECT_EQ(shownTarget(), LayoutNames::ScoutAcceptLayer);

    // Set straight on the manager, so the next Home must take the number from there on entry.
    scouts->setScoutsNumber(0);
    home = showHome();
    EXPECT_FALSE(testing::findByMember(home, "scoutButton")->isVisible());
    EXPECT_FALSE(testing::findByMember(home, "scoutBadge")->isVisible());
}

TEST_F(HomeLayerTest, BeforeTheFirstStageIsClearedTheGuideArrowPointsAtTheAdventureEntryEveryTime) {
    player()->clearedStageIds = {};
    // Two visits, because the arrow is tied to the empty stage list and not to a flag that the
    // first visit would use up.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        HomeLayer* home = showHome();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->getGuideArrow(), nullptr);
        MainMenuItem* adventure = member<MainMenuLayer>(home, "mainMenu")->getMenuItem(MainMenuLayer::Dungeon);
        const engine::Size size = adventure->getContentSize();
        // The arrow stands 76 above the middle of the menu item, worked out in the item's own
        // space and then converted to world space. For an item 100 wide and 80 high the local
        // point would be (50, 116).
        EXPECT_EQ(home->getGuideArrow()->getPosition(),
                  adventure->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2 + 76)));
        EXPECT_EQ(home->getGuideArrow()->getLocalZOrder(), 3);
    }
    player()->clearedStageIds = {1};
    EXPECT_EQ(showHome()->getGuideArrow(), nullptr);
}

TEST_F(HomeLayerTest, TheFirstBattleGuideIsShownOnceAndThePopInFollowsTheTimedEvent) {
    // A one-time flag: Home shows the guide and clears it, which is why the second visit below has
    // no popup.
    DataManager::sharedDataManager()->setShowTutorialGuideToBattle(true);
    HomeLayer* home = showHome();
    ASSERT_NE(home, nullptr);
    auto* popup = dynamic_cast<PopupLayer*>(home->getChildByTag(QVLayer::kPopupTagDefault));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), QVLayer::kTopmostZOrder);
    EXPECT_NE(testing::findByText(popup, HomeLayer::kFirstBattleGuide), nullptr);
    EXPECT_FALSE(DataManager::sharedDataManager()->isShowTutorialGuideToBattle());
    EXPECT_TRUE(member<engine::Sprite>(home, "eventStagePopup")->isVisible());
    EXPECT_FALSE(member<engine::Sprite>(home, "guerrillaPopup")->isVisible());

    // The event started ten seconds ago and ends in an hour, so it stays active for as long as the
    // test runs.
    const long long now = engine::clock::nowUnixSeconds();
    DataManager::sharedDataManager()->setGuerrillaNotification(engine::json::parseDictionary(
        R"({"guerrilla_schedule": [{"start_at": )" + std::to_string(now - 10) + R"(, "end_at": )" +
        std::to_string(now + 3600) + "}]}"));
    home = showHome();
    EXPECT_EQ(home->getChildByTag(QVLayer::kPopupTagDefault), nullptr);
    auto* guerrilla = member<engine::Sprite>(home, "guerrillaPopup");
    EXPECT_TRUE(guerrilla->isVisible());
    // The two pop-ins exclude each other, and a running timed event takes the place of the event
    // stage one.
    EXPECT_FALSE(member<engine::Sprite>(home, "eventStagePopup")->isVisible());
    // Checked before any further time is run, since 0.25 seconds are enough to bring the scale to
    // 1.
    EXPECT_LT(guerrilla->getScale(), 1);  // it pops in
    testing::runFor(0.25f);
    EXPECT_FLOAT_EQ(guerrilla->getScale(), 1);
}

TEST_F(HomeLayerTest, APlayerWithoutGuildSeesTheNoGuildLabelInTheGuildNamesPlace) {
    // Guild id 0 stands for a player without a guild, and the server's answer agrees with a status
    // other than 1.
    player()->team->updateData(engine::json::parseDictionary(R"({"team_id": 0})"));
    answer("/team/summary", R"({"status": -3})");
    HomeLayer* home = showHome();
    ASSERT_NE(home, nullptr);
    engine::Label* label = home->getNoGuildLabel();
    // Having a parent shows that the label was really added to the tree and not merely created.
    ASSERT_NE(label->getParent(), nullptr);
    EXPECT_EQ(label->getString(), "ギルドに所属していません");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 18);
    EXPECT_EQ(label->getPosition(), testing::findByMember(home, "teamName")->getPosition());
    EXPECT_FALSE(testing::findByMember(home, "teamName")->isVisible());
    EXPECT_EQ(text(home, "teamNumber"), "");
    EXPECT_EQ(text(home, "teamMyRank"), "");
    EXPECT_EQ(home->getSmallActivityIndicator(), nullptr);
}

// Covers an HTTP error and a successful reply that isn't JSON. Both must end like an answer
// without content: nothing extra shown, no indicator left running and the buttons still working.
TEST_F(HomeLayerTest, FailuresHideTheCarouselAndTheMissionBadgeAndStopTheGuildIndicator) {
    struct Case {
        const char* name;
        int httpStatus;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"server errors", 500, R"({"status": 0})"},
        {"broken bodies", 200, "<html>oops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* path : {"/team/summary", "/banners", "/mission/list", "/user/badge"}) {
            answer(path, c.body, c.httpStatus);
        }
        HomeLayer* home = showHome();
        ASSERT_NE(home, nullptr);
        EXPECT_FALSE(member<HomeBannerTableView>(home, "bannerScrollView")->isVisible());
        EXPECT_EQ(badgeNumber(home, "missionBadge"), 0);
        EXPECT_EQ(badgeNumber(home, "presentBadge"), 0);
        EXPECT_EQ(home->getSmallActivityIndicator(), nullptr);
        // The name comes from the player data the fixture set, since no summary got through.
        EXPECT_EQ(text(home, "teamName"), "Dawn");
        EXPECT_EQ(home->getChildByTag(QVLayer::kPopupTagConnectionError), nullptr);  // no popup for these
        // Home stays usable.
        ASSERT_TRUE(testing::tap(testing::findByName(home, "presentButton")));
        testing::runFor(kOutro);
        EXPECT_EQ(shownTarget(), LayoutNames::UnreceivedPresentLayer);
    }
}

// The JSON parses, but fields have the wrong type. Such a field must count as absent and not be
// converted: the string "3" gives no present badge.
TEST_F(HomeLayerTest, AnswersOfTheWrongKindLeaveHomeUsable) {
    answer("/banners", R"({"status": 1, "banner_properties": 5})");
    answer("/mission/list", R"({"status": "1", "missions": []})");
    answer("/user/badge", R"({"status": 1, "coupon_unreceived": "3"})");
    answer("/team/summary", R"({"status": 1, "team_id": "12", "name": 7, "member_count": "5"})");
    HomeLayer* home = showHome();
    ASSERT_NE(home, nullptr);
    auto* banners = member<HomeBannerTableView>(home, "bannerScrollView");
    // Unlike a failed request, an answer with status 1 shows the carousel, even though the number
    // in place of the list leaves it empty.
    EXPECT_TRUE(banners->isVisible());
    EXPECT_TRUE(banners->getBanners().empty());
    EXPECT_EQ(badgeNumber(home, "missionBadge"), 0);
    EXPECT_EQ(badgeNumber(home, "presentBadge"), 0);
    EXPECT_EQ(home->getSmallActivityIndicator(), nullptr);
    ASSERT_TRUE(testing::tap(testing::findByName(home, "missionButton")));
    testing::runFor(kOutro);
    EXPECT_EQ(shownTarget(), LayoutNames::MissionSelectLayer);
}

TEST_F(HomeLayerTest, AnAnswerThatArrivesAfterTheMoveBeganChangesNothing) {
    // Half a second leaves time to tap a button before the badge answer arrives.
    answer("/user/badge", kBadge, 200, 0.5);
    kiv::transitionTo(LayoutNames::HomeLayer);
    testing::step();
    auto* home = dynamic_cast<HomeLayer*>(kivtest::ScreenFixture::shownScreen());
    ASSERT_NE(home, nullptr);
    // The move takes Home off the screen, and the test still reads its badge afterwards, so it
    // holds a reference until the end.
    home->retain();
    ASSERT_TRUE(testing::tap(testing::findByName(home, "missionButton")));
    testing::step();
    testing::pumpUntil([this] { return acceptedRequestsTo("/user/badge") > 0; }, 10);
    // Pumps for 0.8 seconds, longer than the 0.5 second delay, so the answer has had its chance to
    // do something before the badge is checked.
    testing::pumpUntil([] { return false; }, 0.8f);
    EXPECT_FALSE(member<BadgeNode>(home, "presentBadge")->isVisible());
    home->release();
}

}  // namespace
