/*
 * Opens the dungeon area list against the sandbox server and checks the requests it sends, the
 * plates it lists, the announcements it makes and the settings it saves. Three states play
 * together: the server's record of cleared stages, the client's saved world, mode and last
 * announced area, and the world map that a reply fills. Tests arrange the server and the settings
 * first, because the screen sends its request as it opens. They then wait for the reply and the
 * fading shade before they read plates or tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/API/Dungeons.h"
#include "Classes/API/Login.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonMenuLayer.h"
#include "Classes/Dungeon/DungeonSpecialAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonNewAreaPopup.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/DungeonAreaCell.h"
#include "Classes/DungeonHardSwitchControl.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/GuideArrowNode.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLayer.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "sandbox/AdventureMap.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// Hard mode is asked for on this path too, told apart by the mode in the request body.
constexpr const char* kNormalsPath = "/battle/dungeons/normals";
// The scan in clearWorld stops short of this number, so a stage with id 1000 or more would not be
// cleared.
constexpr int kHighestStageId = 1000;
// Has to stay above the area ids of world 1, or an area there would count as new and bring up a
// popup.
constexpr int kAnnouncedAreaId = 99;
// The switch rests once the loop it shows after each reply has played.
constexpr float kSwitchLoopSeconds = 1.1f;

kiv::SaveDataManager* settings() { return kiv::SaveDataManager::getInstance(); }

// The area list as the returning player, against the in-process sandbox over HTTPS, on the
// manual clock and with real taps.
class DungeonAreaSelectLayerTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        signInAsReturningPlayer();
        settings()->setLatestAreaId(kAnnouncedAreaId, 1);  // no area of world 1 is new to the player
    }

    // The player clears the normal (or hard) stages of the world on the server, and the client
    // hears of the worlds it may enter at its next login.
    void clearWorld(int worldId, bool hard) {
        const sandbox::AdventureMap& map = world.world().map();
        for (int stageId = 1; stageId < kHighestStageId; ++stageId) {
            const sandbox::AdventureMap::Area* area = map.findAreaOfStage(stageId);
            // Ids without an area are skipped first, so findStage is asked only about stages that
            // belong to one.
            if (area != nullptr && area->worldId == worldId && map.findStage(stageId)->hard == hard) {
                returning().clearedStageIds.insert(stageId);
            }
        }
    }
    // Fatal assertions need a function that returns void, so a failed login is reported here and
    // not handed back.
    void logInAgain() {
        auto* login = make<HomeApi::Login>();
        ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    }

    // The area list once its request is answered and its shade has faded; null otherwise.
    DungeonAreaSelectLayer* openAreaList() {
        auto* screen = dynamic_cast<DungeonAreaSelectLayer*>(open(LayoutNames::DungeonAreaSelectLayer));
        if (screen == nullptr || !settled(screen)) return nullptr;
        return screen;
    }
    static bool settled(DungeonAreaSelectLayer* screen) {
        // The shade is looked up once and then polled, so the screen must stay up for the whole
        // wait. A missing indicator means the reply is in, a shade without actions means the fade
        // is over, and enabled input means a tap will be taken.
        engine::Node* shade = testing::findByMember(screen, "blackoutLayer");
        return pumpFrames([&] {
            return screen->getActivityIndicator() == nullptr && shade->getNumberOfRunningActions() == 0 && inputEnabled();
        });
    }
    static std::vector<DungeonAreaCell*> plates(engine::Node* screen) { return testing::findAll<DungeonAreaCell>(screen); }
    static std::vector<int> plateIds(engine::Node* screen) {
        std::vector<int> ids;
        // The ids keep the order in which the plates are found, and the tests compare that order
        // with the map's.
        for (DungeonAreaCell* plate : plates(screen)) ids.push_back(plate->getArea().id);
        return ids;
    }
    static DungeonNewAreaPopup* announcement(engine::Node* screen) {
        // Null means that no popup is up, which is how the tests check that nothing was announced.
        const auto popups = testing::findAll<DungeonNewAreaPopup>(screen);
        return popups.empty() ? nullptr : popups.front();
    }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // The world and mode of each area request the server has had.
    std::vector<std::pair<int, int>> areaRequests() {
        // In each pair the world comes first, then the mode, 1 for normal and 2 for hard: {2, 2}
        // asks for world 2 in hard mode.
        std::vector<std::pair<int, int>> sent;
        for (engine::Dictionary* body : requestsTo(kNormalsPath)) sent.emplace_back(body->intValue("world_id"), body->intValue("mode"));
        return sent;
    }
    std::vector<int> areaIdsOf(int worldId) {
        std::vector<int> ids;
        // findWorld gives null for a world the map does not hold, so call this only after a reply
        // has filled it in.
        for (const Dungeon::Area& area : Dungeon::WorldCollection::getInstance()->findWorld(worldId)->areas) ids.push_back(area.id);
        return ids;
    }
    static int zOf(engine::Node* screen, const std::string& member) {
        return testing::findByMember(screen, member)->getLocalZOrder();
    }
};

TEST_F(DungeonAreaSelectLayerTest, ASavedWorldThatIsNotOpenOrBelowOneFallsBackToWorldOneInNormalMode) {
    struct Case {
        const char* what;
        int savedWorld;
    };
    for (const Case c : {Case{"world 2, not open", 2}, Case{"saved 0", 0}, Case{"saved -3", -3}}) {
        SCOPED_TRACE(c.what);
        // The case compares the whole list of requests with a single pair, so those of the case
        // before must be gone.
        received.clear();
        requestsTo(kNormalsPath);
        received.clear();
        // Written straight under its key and not through setSelectedWorldId, so 0 and -3 are
        // stored just as they are.
        engine::UserDefault::getInstance()->setIntegerForKey("selected_world_id", c.savedWorld);
        // World 1 is saved as hard only in the world 2 case. There the fallback has to clear the
        // mode too, or the request would carry mode 2.
        settings()->setWorldHardMode(c.savedWorld == 2, 1);
        DungeonAreaSelectLayer* screen = openAreaList();
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        // A single request for world 1 shows that the fallback is settled before anything is sent:
        // the closed world is never asked for.
        EXPECT_EQ(areaRequests(), (std::vector<std::pair<int, int>>{{1, 1}}));
        EXPECT_EQ(screen->getCurrentWorldId(), 1);
        EXPECT_EQ(settings()->getSelectedWorldId(), 1);
        EXPECT_FALSE(settings()->isWorldHardMode(1));
        EXPECT_EQ(plateIds(screen), areaIdsOf(1));
        EXPECT_FALSE(testing::findByMember(screen, "worldButtonNode")->isVisible()) << "only world 1 is open";
        EXPECT_FALSE(testing::findByMember(screen, "hardSwitchControl")->isVisible());
        EXPECT_EQ(announcement(screen), nullptr);
    }
}

TEST_F(DungeonAreaSelectLayerTest, AWorldNewlyOpenIsLandedOnAndAnnouncedOnceTheShadeHasFaded) {
    clearWorld(1, false);
    logInAgain();
    // openAreaList would wait until the shade has faded, and this test has to look at the screen
    // before that.
    auto* screen = dynamic_cast<DungeonAreaSelectLayer*>(open(LayoutNames::DungeonAreaSelectLayer));
    ASSERT_NE(screen, nullptr);
    // Waits for the reply alone, so the fade is still running when the missing popup is checked.
    ASSERT_TRUE(pumpFrames([&] { return screen->getActivityIndicator() == nullptr; })) << testing::dumpTree();
    EXPECT_EQ(announcement(screen), nullptr) << "not while the shade fades";
    ASSERT_TRUE(settled(screen));

    EXPECT_EQ(areaRequests(), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(plateIds(screen), areaIdsOf(2));
    DungeonNewAreaPopup* popup = announcement(screen);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_EQ(popup->getLocalZOrder(), QVLayer::kTopmostZOrder);
    const std::string worldName = Dungeon::WorldCollection::getInstance()->findWorld(2)->name;
    EXPECT_EQ(text(popup, "bodyLabel"), "新しいワールド「 " + worldName + " 」に行けるようになりました。");
    EXPECT_EQ(text(popup, "areaNameLabel"), worldName);
    EXPECT_EQ(settings()->getSelectedWorldId(), 2);
    EXPECT_EQ(settings()->getLatestWorldId(), 2);
    // Landing on a new world also marks its first area as announced, so that area does not count
    // as new on a later visit.
    EXPECT_EQ(settings()->getLatestAreaId(2), areaIdsOf(2).front());
    // The announcement is no longer pending once its popup is up.
    EXPECT_EQ(screen->getPendingAnnouncement(), DungeonAreaSelectLayer::None);
    EXPECT_TRUE(testing::findByMember(screen, "worldButtonNode")->isVisible()) << "world 1 is the next one";

    ASSERT_TRUE(press(popup, "okButton"));
    // The popup may take some frames to go, and the world button is pressed only after that.
    ASSERT_TRUE(pumpFrames([&] { return announcement(screen) == nullptr; }));
    EXPECT_TRUE(inputEnabled());

    // The world button leads back to world 1, with nothing new to announce.
    ASSERT_TRUE(press(screen, "worldButton"));
    ASSERT_TRUE(settled(screen));
    // The request for world 2 came earlier, so only the last one is compared.
    EXPECT_EQ(areaRequests().back(), std::make_pair(1, 1));
    EXPECT_EQ(screen->getCurrentWorldId(), 1);
    EXPECT_EQ(settings()->getSelectedWorldId(), 1);
    EXPECT_EQ(plateIds(screen), areaIdsOf(1));
    EXPECT_EQ(announcement(screen), nullptr);
}

TEST_F(DungeonAreaSelectLayerTest, AnAreaAboveTheLastAnnouncedOneWithNormalStagesLeftIsAnnouncedOnce) {
    struct Case {
        const char* what;
        bool announced;
        std::function<void(const std::vector<int>&)> arrange;  // given world 1's area ids
    };
    // The first and third cases save the same last area. Only the latest world differs, and with 2
    // there the popup stays away.
    const std::vector<Case> cases = {
        {"an area above the last announced one", true,
         [](const std::vector<int>& ids) { settings()->setLatestAreaId(ids.front(), 1); }},
        {"the newest area already announced", false,
         [](const std::vector<int>& ids) { settings()->setLatestAreaId(ids.back(), 1); }},
        {"another world last announced", false,
         [](const std::vector<int>& ids) {
             settings()->setLatestAreaId(ids.front(), 1);
             settings()->setLatestWorldId(2);
         }},
    };
    DungeonAreaSelectLayer* first = openAreaList();  // fills the map
    ASSERT_NE(first, nullptr);
    const std::vector<int> ids = areaIdsOf(1);
    // With a single area, front and back would be the same id and the first case would have
    // nothing newer to announce.
    ASSERT_GE(ids.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The third case leaves the latest world at 2, so it is put back to 1 before each arrange,
        // which may then change it again.
        settings()->setLatestWorldId(1);
        c.arrange(ids);
        // Read after arrange and before the screen opens, since an announcement moves this value
        // on.
        const int latestBefore = settings()->getLatestAreaId(1);
        DungeonAreaSelectLayer* screen = openAreaList();
        ASSERT_NE(screen, nullptr);
        DungeonNewAreaPopup* popup = announcement(screen);
        // One comparison covers both outcomes: a popup where none is due fails just like a missing
        // one.
        ASSERT_EQ(popup != nullptr, c.announced) << testing::dumpTree();
        if (!c.announced) {
            EXPECT_EQ(settings()->getLatestAreaId(1), latestBefore);
            continue;
        }
        // The newest area is taken to be the last in the world's list, so the test relies on the
        // map keeping that order.
        const Dungeon::Area* newest = Dungeon::WorldCollection::getInstance()->findArea(ids.back());
        EXPECT_EQ(text(popup, "bodyLabel"), "新しいエリア「 " + newest->name + " 」に行けるようになりました。");
        EXPECT_EQ(settings()->getLatestAreaId(1), newest->id);
        testing::tap(engine::Vec2(20, 1000));  // outside its panel
        testing::step();
        ASSERT_TRUE(pumpFrames([&] { return announcement(screen) == nullptr; }));
    }
}

TEST_F(DungeonAreaSelectLayerTest, TheHardSwitchListsOnlyAreasWithHardStagesUnderItsOwnShadeAndAClosedHardModeIsSavedBack) {
    clearWorld(1, false);
    logInAgain();
    settings()->setLatestWorldId(2);  // nothing to announce
    // World 2 is open but already marked as the latest, so the screen keeps to the selected world
    // and does not land on world 2.
    settings()->setSelectedWorldId(1);
    DungeonAreaSelectLayer* screen = openAreaList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(zOf(screen, "blackoutLayer"), DungeonAreaSelectLayer::kHardSwitchZOrder + 1) << "the shade covers the switch";
    auto* hardSwitch = dynamic_cast<DungeonHardSwitchControl*>(testing::findByMember(screen, "hardSwitchControl"));
    ASSERT_NE(hardSwitch, nullptr);
    EXPECT_TRUE(hardSwitch->isVisible());
    EXPECT_FALSE(hardSwitch->isOn());
    EXPECT_EQ(plateIds(screen), areaIdsOf(1));

    // The loop that follows the reply has to finish first, so that the switch is at rest when it
    // is pressed.
    testing::runFor(kSwitchLoopSeconds);
    ASSERT_TRUE(press(screen, "hardSwitchControl"));
    // Checked before the reply is awaited: the press itself saves the mode. The layer orders below
    // are read in the same stretch, while the shade for the reload is up.
    EXPECT_TRUE(settings()->isWorldHardMode(1));
    EXPECT_EQ(zOf(screen, "blackoutLayer"), DungeonAreaSelectLayer::kShadeUnderSwitchZOrder);
    EXPECT_EQ(zOf(screen, "hardSwitchControl"), DungeonAreaSelectLayer::kHardSwitchZOrder);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(areaRequests().back(), std::make_pair(1, 2));
    // Built from the map once the reply is in, and in map order, so it can be compared directly
    // with the plates.
    std::vector<int> withHardStages;
    for (const Dungeon::Area& area : Dungeon::WorldCollection::getInstance()->findWorld(1)->areas) {
        if (!area.hardStages.empty()) withHardStages.push_back(area.id);
    }
    EXPECT_EQ(plateIds(screen), withHardStages);
    EXPECT_LT(withHardStages.size(), areaIdsOf(1).size()) << "the map has an area without hard stages";
    EXPECT_TRUE(hardSwitch->isOn());

    // World 2's hard mode is not open: saved as hard, it is asked for once and saved back.
    settings()->setWorldHardMode(true, 2);
    ASSERT_TRUE(press(screen, "worldButton"));
    // Changing the world puts the shade back above the switch. Only a reload started by the switch
    // itself leaves the switch uncovered.
    EXPECT_EQ(zOf(screen, "blackoutLayer"), DungeonAreaSelectLayer::kHardSwitchZOrder + 1);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(areaRequests().back(), std::make_pair(2, 2));
    EXPECT_FALSE(settings()->isWorldHardMode(2));
    EXPECT_FALSE(hardSwitch->isVisible());
    EXPECT_TRUE(settings()->isWorldHardMode(1)) << "world 1 keeps its mode";
}

TEST_F(DungeonAreaSelectLayerTest, AFailedRequestOrAnAnswerWithoutTheWorldShowsTheErrorPopupWhoseButtonLeadsToTheMenu) {
    struct Case {
        const char* what;
        StatusSwitch::Failure failure;
    };
    // The first failure is an HTTP error. In the second an answer does arrive, but world 1 is not
    // in it.
    for (const Case& c : {Case{"HTTP 500", StatusSwitch::status(500)}, Case{"no world in the answer", StatusSwitch::statusBody(1)}}) {
        SCOPED_TRACE(c.what);
        // Set before the screen opens, because opening it sends the request.
        world.statusSwitch().set(kNormalsPath, c.failure);
        // Hard mode serves as the marker here: whether it survives tells if the saved world was
        // reset. It is set again for each case.
        settings()->setWorldHardMode(true, 1);
        auto* screen = dynamic_cast<DungeonAreaSelectLayer*>(open(LayoutNames::DungeonAreaSelectLayer));
        ASSERT_NE(screen, nullptr);
        PopupLayer* popup = nullptr;
        // The popup is assigned inside the condition, so the pointer is the one found by the poll
        // that ended the wait.
        ASSERT_TRUE(pumpFrames([&] { return (popup = popupTitled("通信できませんでした")) != nullptr; })) << testing::dumpTree();
        EXPECT_EQ(popup->getTag(), QVLayer::kPopupTagConnectionError);
        ASSERT_TRUE(settled(screen));
        EXPECT_TRUE(plates(screen).empty());
        // After the HTTP error the mode must still be hard. After the answer without the world it
        // must be back to normal.
        EXPECT_EQ(settings()->isWorldHardMode(1), c.failure.mode == StatusSwitch::Mode::HttpStatus)
            << "an answer without the world resets the saved world";
        // Lifted before the button is pressed, so the failure does not reach into the menu or the
        // next case.
        world.statusSwitch().clear(kNormalsPath);
        ASSERT_TRUE(press(popup, "button"));
        ASSERT_TRUE(pumpFrames([] { return shown<DungeonMenuLayer>() != nullptr; })) << testing::dumpTree();
    }
}

TEST_F(DungeonAreaSelectLayerTest, AReplyArrivingAfterTheScreenHasGoneReachesNobody) {
    // The half second keeps the request under way while the screen is replaced.
    world.statusSwitch().set(kNormalsPath, StatusSwitch::slow(0.5));
    auto* screen = dynamic_cast<DungeonAreaSelectLayer*>(open(LayoutNames::DungeonAreaSelectLayer));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getActivityIndicator(), nullptr);
    EXPECT_FALSE(inputEnabled());
    HomeApi::Dungeons* request = screen->getAreaRequest();
    // The request is only checked to exist, which proves that one is under way. The pointer is not
    // used once the screen has been replaced.
    ASSERT_NE(request, nullptr);
    ASSERT_NE(open(LayoutNames::DungeonMenuLayer), nullptr);
    // The old screen has to be gone before the delayed answer comes in, so the pool is drained
    // ahead of the wait.
    testing::drainPool();
    // The answer fills the map and goes no further.
    ASSERT_TRUE(pumpFrames([] { return Dungeon::WorldCollection::getInstance()->findWorld(1) != nullptr; }));
    // Gives a late popup or change of screen the time to show itself before both are ruled out.
    testing::runFor(0.5f);
    EXPECT_NE(shown<DungeonMenuLayer>(), nullptr);
    EXPECT_EQ(popupTitled("通信できませんでした"), nullptr);
}

TEST_F(DungeonAreaSelectLayerTest, ThePlatesOfTheFirstBattleGuideTheWayAndATappedPlateLeadsToItsStageList) {
    // The arrow is expected only while the player still needs the guide to battle, so this is
    // checked before the screen opens.
    ASSERT_TRUE(DataManager::sharedDataManager()->needTutorialGuideToBattle());
    DungeonAreaSelectLayer* screen = openAreaList();
    ASSERT_NE(screen, nullptr);
    const std::vector<DungeonAreaCell*> shownPlates = plates(screen);
    ASSERT_FALSE(shownPlates.empty());
    EXPECT_EQ(shownPlates.front()->getArea().id, 1) << "world 1 begins with area 1";
    GuideArrowNode* arrow = screen->getGuideArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    const engine::Vec2 plateCentre = centre(shownPlates.front());
    EXPECT_FLOAT_EQ(arrow->getPositionX(), plateCentre.x);
    // The arrow stands 78 above the centre of the first plate, at the same x.
    EXPECT_FLOAT_EQ(arrow->getPositionY(), plateCentre.y + 78);
    for (DungeonAreaCell* plate : shownPlates) {
        const Dungeon::Area& area = plate->getArea();
        // A plate sits exactly at the x and y that the map gives for its area.
        EXPECT_EQ(plate->getPosition(), engine::Vec2(static_cast<float>(area.x), static_cast<float>(area.y)));
    }

    // A copy, because the plate belongs to a screen that is left before the id is compared.
    const Dungeon::Area tapped = shownPlates.back()->getArea();
    testing::tap(centre(shownPlates.back()));
    testing::step();
    // Exactly one sound, so a tap handled twice would fail here.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
    ASSERT_TRUE(pumpFrames([] { return shown<DungeonStageSelectLayer>() != nullptr; })) << testing::dumpTree();
    EXPECT_EQ(shown<DungeonStageSelectLayer>()->getArea().id, tapped.id);
    EXPECT_EQ(shown<DungeonStageSelectLayer>()->getWorldId(), 1);
}

TEST_F(DungeonAreaSelectLayerTest, TheHeaderLeadsBackToTheMenuAndTheSpecialButtonToTheSpecialAreas) {
    struct Case {
        const char* button;
        const char* layout;
    };
    for (const Case c : {Case{"backButton", LayoutNames::DungeonMenuLayer},
                         Case{"playModeButton", LayoutNames::DungeonSpecialAreaSelectLayer}}) {
        SCOPED_TRACE(c.button);
        // The list is opened anew for each button, as the press before it has led away from the
        // screen.
        DungeonAreaSelectLayer* screen = openAreaList();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(press(screen, c.button));
        ASSERT_TRUE(pumpFrames([&] {
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            // Either sign of arrival is enough: the running scene's layout name or the layer being
            // shown. c.layout is a plain char pointer, so the names are wrapped in std::string to
            // compare their text and not their addresses.
            return running->getLayoutName() == c.layout ||
                   (c.layout == std::string(LayoutNames::DungeonMenuLayer) && shown<DungeonMenuLayer>() != nullptr) ||
                   (c.layout == std::string(LayoutNames::DungeonSpecialAreaSelectLayer) &&
                    shown<DungeonSpecialAreaSelectLayer>() != nullptr);
        })) << testing::dumpTree();
    }
}

}  // namespace
