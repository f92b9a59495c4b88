/*
 * Drives the tutorial's step manager against the sandbox server and checks which screen a step id
 * leads to, which ids the server hears and in what order, and which classes the tutorial's own
 * loader library builds. A test hands the manager an id, advances frames, then compares the
 * running screen and the server's record of the signed-in player with what it expects. That record
 * is shared by all cases of a test and is filled by answers that arrive over later frames, so a
 * test settles before it reads the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "Classes/Tutorial/TutorialBattleController.h"
#include "Classes/Tutorial/TutorialBattleLayer.h"
#include "Classes/Tutorial/TutorialDungeonEarnLayer.h"
#include "Classes/Tutorial/TutorialGuildJoinLayer.h"
#include "Classes/Tutorial/TutorialHomeLayer.h"
#include "Classes/Tutorial/TutorialInputNameLayer.h"
#include "Classes/Tutorial/TutorialMainMenuLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/core/TransitionFade.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Captures.h"
#include "engine/testing/TreeDump.h"
#include "sandbox/StatusSwitch.h"
#include "tests/TestResourceFiles.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The order must match kNames in nameOf, which uses the value as an index.
enum class Shown { NameEntry, Battle, Earn, GuildJoin, Unchanged };

// Checks compare these names rather than the enum values, so a failure prints words instead of a
// number. A new enumerator needs its name at the same position here.
const char* nameOf(Shown shown) {
    static const char* const kNames[] = {"name entry", "battle", "earn", "guild join", "unchanged"};
    return kNames[static_cast<int>(shown)];
}

// The layouts that later steps of the game bring, as far as the tutorial reads them.
void writeLaterLayouts(const std::string& root) {
    // The class is the regular BattleLayer; the tutorial's library turns that name into
    // TutorialBattleLayer, so the same kind of layout serves both.
    kivtest::writeFile(root, "ccb/Battle/BattleLayer.layout",
                       R"({"format":1,"root":{"class":"BattleLayer","properties":{"size":["100%","100%"]}}})");
    kivtest::writeFile(root, "ccb/DungeonResult/DungeonEarnLayer.layout",
                       R"({"format":1,"root":{"class":"DungeonEarnLayer","properties":{"size":["100%","100%"]}}})");
}

// Signs in a fresh player for each test and gives the tests one way to ask which tutorial screen
// is up.
class TutorialManagerTest : public SandboxScreenFixture {
protected:
    // The sign-in sits in the initialiser because a reference must be bound there; the base
    // fixture is already built by then. The layouts are in place before a test body can load them.
    TutorialManagerTest() : record(signInAs("Learner")) { writeLaterLayouts(harness.resourcePath()); }

    // Asked for on each use instead of being kept, because a test may destroy the shared instance.
    static TutorialManager* manager() { return TutorialManager::sharedManager(); }

    // Goes by the class of the shown screen. Unchanged is the answer for everything else too, a
    // null screen and the tutorial's home screen included, so it does not by itself prove that the
    // scene stayed the same.
    static Shown shownKind() {
        engine::Node* screen = shownScreen();
        if (dynamic_cast<TutorialInputNameLayer*>(screen) != nullptr) return Shown::NameEntry;
        if (dynamic_cast<TutorialBattleLayer*>(screen) != nullptr) return Shown::Battle;
        if (dynamic_cast<TutorialDungeonEarnLayer*>(screen) != nullptr) return Shown::Earn;
        if (dynamic_cast<TutorialGuildJoinLayer*>(screen) != nullptr) return Shown::GuildJoin;
        return Shown::Unchanged;
    }

    // The step's screen after a fade through black of 0.3 s, which has begun by the next frame.
    Shown shownAfterFade() {
        // One frame lets the director take up the transition as its running scene; before that the
        // old scene would still be found. The checks are EXPECT because an ASSERT cannot be used
        // in a function that returns a value.
        testing::step();
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
        testing::runFor(0.3f);
        EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
        return shownKind();
    }

    // Refers to the server's own entry for the player, so later reports show up without fetching
    // it again.
    sandbox::PlayerRecord& record;
};

// All cases run on one manager and one record, so the list checked at the end is the sum of the
// whole table.
TEST_F(TutorialManagerTest, AReturningPlayerResumesWhereTheLoginsIdSays) {
    struct Case {
        const char* id;
        int partnerType;
        const char* cachedName;
        Shown shown;
        const char* idAfter;
    };
    // Ids past the guild join, T200_0200 for example, lead back to the battle and set the id to
    // T100_0010. For the id initial, partner type 0 with the name Sprout stays at the name entry,
    // while type 2 with Sprout goes on to the battle.
    const std::vector<Case> cases = {
        {"T100_0001", 0, "", Shown::NameEntry, "T100_0001"},
        {"T100_0005", 0, "", Shown::Battle, "T100_0005"},
        {"T100_0910", 0, "", Shown::Battle, "T100_0910"},
        // The result and the guild join move the step on once their layouts have loaded.
        {"T100_2000", 0, "", Shown::Earn, "T100_2010"},
        {"T200_0020", 0, "", Shown::Earn, "T100_2010"},
        {"T200_0100", 0, "", Shown::GuildJoin, "T200_0150"},
        {"T200_0150", 0, "", Shown::GuildJoin, "T200_0150"},
        {"T200_0200", 0, "", Shown::Battle, "T100_0010"},
        {"T300_0030", 0, "", Shown::Battle, "T100_0010"},
        {"TEND", 0, "", Shown::Battle, "T100_0010"},
        {"", 0, "", Shown::NameEntry, ""},
        {"initial", 2, "", Shown::NameEntry, "initial"},
        {"initial", 0, "Sprout", Shown::NameEntry, "initial"},
        {"initial", 2, "Sprout", Shown::Battle, "T100_0010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " partner " + std::to_string(c.partnerType) + " name " + c.cachedName);
        // Both values are written for each case, since they outlive the case before. The log is
        // cleared for the same reason: an older line could satisfy the check on it.
        engine::UserDefault::getInstance()->setIntegerForKey(TutorialManager::kPartnerTypeKey, c.partnerType);
        DataManager::sharedDataManager()->getPlayer()->setName(c.cachedName);
        testing::logs().clear();

        manager()->resumeTutorial(c.id);

        // Read before a frame has run: the id has already moved on inside the call, although the
        // screen follows only with the fade.
        EXPECT_EQ(manager()->getTutorialId(), c.idAfter);
        EXPECT_EQ(manager()->getPlayerName(), c.cachedName);
        EXPECT_TRUE(testing::logs().contains(std::string("TutorialID = ") + c.id));
        EXPECT_STREQ(nameOf(shownAfterFade()), nameOf(c.shown));
    }
    // A resume reports nothing; only the result and the guild join report their own steps as they load.
    settle([this] { return record.tutorialSteps.size() >= 4; });
    // The condition is never true, so this spends the full 0.2 and gives a surplus report time to
    // arrive.
    settle([] { return false; }, 0.2);
    // T100_2000 and T200_0020 each report T100_2010, and T200_0100 and T200_0150 each report
    // T200_0150. The cases that fell back to T100_0010 leave no entry.
    EXPECT_EQ(record.tutorialSteps, (std::vector<std::string>{"T100_2010", "T100_2010", "T200_0150", "T200_0150"}));
}

// Unlike a resume, a replacement reports the id it is given, and then also the id the loaded
// screen moves on to.
TEST_F(TutorialManagerTest, ReplacingTheSceneReportsTheStepAndShowsItsScreenWhenItHasOne) {
    struct Case {
        const char* id;
        bool fades;
        Shown shown;
        // The result and the guild join move the step on as they load.
        const char* idAfter;
    };
    // The order matters: the last case expects the guild join screen of the one before it to stay
    // up.
    const std::vector<Case> cases = {
        {"T100_0010", true, Shown::Battle, "T100_0010"},
        {"T100_2000", false, Shown::Earn, "T100_2010"},
        {"T200_0100", false, Shown::GuildJoin, "T200_0150"},
        {"T200_0010", false, Shown::Unchanged, "T200_0010"},
    };
    // Searches the whole list, because a step such as T100_2000 is followed at once by T100_2010
    // and need not be the last entry.
    const auto heard = [this](const std::string& id) {
        return std::count(record.tutorialSteps.begin(), record.tutorialSteps.end(), id) > 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::Node* before = shownScreen();
        manager()->replaceSceneToTutorial(c.id);
        EXPECT_EQ(manager()->getTutorialId(), c.idAfter);
        if (c.fades) {
            EXPECT_STREQ(nameOf(shownAfterFade()), nameOf(c.shown));
        } else {
            testing::step();
            if (c.shown == Shown::Unchanged) {
                // Compares the node itself. shownKind would answer GuildJoin here, as that screen
                // is still up from the case before.
                EXPECT_EQ(shownScreen(), before);
            } else {
                EXPECT_STREQ(nameOf(shownKind()), nameOf(c.shown));
            }
        }
        // Both ids must have arrived before the next case starts, or the order checked at the end
        // would mix two cases.
        EXPECT_TRUE(settle([&] { return heard(c.id) && heard(c.idAfter); })) << record.tutorial;
    }
    EXPECT_TRUE(testing::logs().contains("tutorialId:T200_0010"));
    // Every step reported is kept, in the order it was taken; the last is the player's current one.
    EXPECT_EQ(record.tutorialSteps, (std::vector<std::string>{"T100_0010", "T100_2000", "T100_2010", "T200_0100",
                                                               "T200_0150", "T200_0010"}));
    EXPECT_EQ(record.tutorial, "T200_0010");
}

// Shown has no value for the home screen, so the class is checked directly. One frame is enough,
// as this step does not fade.
TEST_F(TutorialManagerTest, TheHomeStepReadsTheHomeLayoutThroughTheTutorialsLibrary) {
    manager()->replaceSceneToTutorial("T200_0001");
    testing::step();
    EXPECT_NE(dynamic_cast<TutorialHomeLayer*>(shownScreen()), nullptr) << testing::dumpTree();
}

TEST_F(TutorialManagerTest, StartingTheTutorialFadesToTheNameEntryAndReportsNothing) {
    TutorialManager::startTutorial();
    EXPECT_STREQ(nameOf(shownAfterFade()), nameOf(Shown::NameEntry));
    EXPECT_EQ(manager()->getTutorialId(), TutorialManager::kFirstStepId);
    // Leaves time for an unwanted report to arrive before the record is read.
    settle([] { return false; }, 0.2);
    EXPECT_EQ(record.tutorial, "initial");
}

TEST_F(TutorialManagerTest, ItsLibraryHoldsEveryBuiltLoaderWithTheTutorialClassesInPlaceOfTheRegularOnes) {
    engine::LoaderLibrary* library = manager()->getLoaderLibrary();
    for (const auto& [name, factory] : kiv::loaderRegistry()) {
        // Checked in both directions: a registry entry with an empty factory must have no loader
        // in the library either.
        EXPECT_EQ(library->getLoader(name) != nullptr, static_cast<bool>(factory)) << name;
    }
    for (const char* engineClass : {"Node", "Layer", "Sprite", "Label", "ControlButton", "Menu"}) {
        EXPECT_NE(library->getLoader(engineClass), nullptr) << engineClass;
    }
    EXPECT_NE(dynamic_cast<TutorialHomeLayer*>(manager()->loadCCB("HomeCCB/HomeLayer", nullptr)), nullptr);

    auto* battle = dynamic_cast<TutorialBattleLayer*>(manager()->loadCCB("Battle/BattleLayer", nullptr));
    ASSERT_NE(battle, nullptr);
    EXPECT_NE(dynamic_cast<TutorialDungeonEarnLayer*>(manager()->loadCCB("DungeonResult/DungeonEarnLayer", nullptr)),
              nullptr);
    EXPECT_NE(dynamic_cast<TutorialMainMenuLayer*>(manager()->loadCCB("MainMenuLayer", nullptr)), nullptr);
    EXPECT_NE(dynamic_cast<TutorialInputNameLayer*>(manager()->loadCCB("tutorial/TutorialInputNameLayer", nullptr)),
              nullptr);
    // The shared library still makes the regular classes.
    EXPECT_EQ(dynamic_cast<TutorialMainMenuLayer*>(kiv::createNodeFromCCB("MainMenuLayer")), nullptr);

    // The controller's battle screen holds it.
    TutorialBattleController* controller = TutorialBattleController::create();
    ASSERT_NE(controller->getBattleLayer(), nullptr);
    EXPECT_EQ(controller->getBattleLayer()->getController(), controller);
}

TEST_F(TutorialManagerTest, TheOverlayOfAStepIsTheTutorialFolderAndTheIdAndOnlyOneInstanceLives) {
    EXPECT_EQ(TutorialManager::ccbFileNameFromTutorialId("T100_0400"), "tutorial/T100_0400");
    // The test sets no step, and the manager then looks for its overlay under T000_0000.
    kivtest::writeFile(harness.resourcePath(), "ccb/tutorial/T000_0000.layout",
                       R"({"format":1,"root":{"class":"Node","name":"overlay"}})");
    engine::Node* overlay = manager()->loadTutorialCCB();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLayoutName(), "overlay");
    // An id without a layout gives null, which a caller has to expect.
    EXPECT_EQ(manager()->loadCCBWithTutorialId("T999_9999"), nullptr);

    EXPECT_EQ(TutorialManager::sharedManager(), manager());
    EXPECT_TRUE(TutorialManager::isSharedManagerExist());
    TutorialManager::destroySharedManager();
    EXPECT_FALSE(TutorialManager::isSharedManagerExist());
}

// One report is out at a time and the others queue behind it, which is what keeps the order.
TEST_F(TutorialManagerTest, StepsTakenInOneFrameReachTheServerInTheOrderTheyWereTaken) {
    // Slow answers keep every report in flight long enough to overtake another sent beside it.
    world.statusSwitch().set("/tutorial", sandbox::StatusSwitch::slow(0.02));
    struct Case {
        int taken;
        std::size_t heard;  // the first goes at once; of those taken while it is out, the latest wait
    };
    // In the second case six more than kMostWaiting are taken. The first is sent, the last
    // kMostWaiting wait, and the five between them are dropped.
    const std::vector<Case> cases = {
        {8, 8},
        {1 + static_cast<int>(TutorialStepReports::kMostWaiting) + 5, 1 + TutorialStepReports::kMostWaiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        record.tutorialSteps.clear();
        std::vector<std::string> taken;
        for (int step = 0; step < c.taken; ++step) {
            // No frame runs inside this loop, so the steps are all taken before an answer can be
            // handled.
            taken.push_back("T100_" + std::to_string(1000 + step));
            manager()->setTutorialId(taken.back());
        }
        ASSERT_TRUE(settle([&] { return !record.tutorialSteps.empty() && record.tutorialSteps.back() == taken.back(); }));
        settle([] { return false; }, 0.2);  // the last answer handled: nothing is in flight for the next case
        std::vector<std::string> expected = {taken.front()};
        // With 8 heard this appends the last 7 to the first, which is the whole list; with a full
        // queue it leaves the gap after the first.
        expected.insert(expected.end(), taken.end() - static_cast<long>(c.heard - 1), taken.end());
        EXPECT_EQ(record.tutorialSteps, expected);
        EXPECT_EQ(record.tutorial, taken.back());
    }
    world.statusSwitch().clearAll();
}

TEST_F(TutorialManagerTest, AStepTheServerRefusesDoesNotHoldBackTheNext) {
    sandbox::StatusSwitch::Failure refusedOnce = sandbox::StatusSwitch::status(500);
    // The failure is used up by the first request, so the second step meets a normal answer.
    refusedOnce.once = true;
    world.statusSwitch().set("/tutorial", refusedOnce);
    manager()->setTutorialId("T100_0100");
    manager()->setTutorialId("T100_0110");
    ASSERT_TRUE(settle([&] { return record.tutorial == "T100_0110"; }));
    // The refused step leaves no entry, and the one queued behind it still goes out.
    EXPECT_EQ(record.tutorialSteps, (std::vector<std::string>{"T100_0110"}));
}

}  // namespace
