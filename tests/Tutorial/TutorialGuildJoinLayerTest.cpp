/*
 * Takes a registered and logged-in player through the tutorial's guild choice and compares what
 * the screen shows with the requests and player record the sandbox holds. A test opens the screen
 * by its tutorial step, presses search or the recommended button, waits until the indicator is
 * gone and then reads the result or the message popup. Joining, or failing beyond repair, moves
 * the tutorial to "TEND", and the popup's OK leads to the login; an application or a refused id
 * leaves the step at "T200_0150". Other answers have to be set in the status switch before the
 * press that triggers their request.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/API/VersionCheck.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/Tutorial/TutorialGuildJoinLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace {

using sandbox::StatusSwitch;
namespace testing = engine::testing;

constexpr int kMorningStar = 1;  // the sandbox's guild that takes players at once
constexpr int kIronVow = 2;      // the one whose leader approves applicants
// These paths serve two purposes: giving the status switch a failure to answer with, and counting
// the requests the sandbox received.
constexpr const char* kRecommended = "/assign/to/recommended";
constexpr const char* kRequested = "/assign/to/requested";
constexpr const char* kSummary = "/team/summary";

// The tutorial's guild join as a new player meets it: registered and logged in on the sandbox,
// the screen shown by its step through the tutorial's library, typed into and tapped.
class TutorialGuildJoinLayerTest : public sandboxtest::UnitScreensFixture {
protected:
    // The version check has to complete with status 1 before the registration and login follow. A
    // fatal failure in SetUp keeps the test body from running.
    void SetUp() override {
        auto* versionCheck = make<HomeApi::VersionCheck>();
        ASSERT_EQ(exchange([&] { versionCheck->sendRequest(); }), completedOne);
        registerAndLogin("Pupil", 1);
    }

    sandbox::PlayerRecord& pupil() { return signedInRecord(); }

    // The screen as its step shows it, once the sandbox has heard both steps of the way in.
    TutorialGuildJoinLayer* openScreen() {
        // The count is taken before the step change because earlier reports may already be in the
        // list. Two more are awaited: "T200_0100", which opens the screen, and "T200_0150", which
        // the screen sets once loaded. Without that wait a test could read the record while a
        // report is still under way. The result is null when another screen is shown.
        const std::size_t reportsBefore = pupil().tutorialSteps.size();
        TutorialManager::sharedManager()->replaceSceneToTutorial("T200_0100");
        // A fade that runs (the move after a login) holds the change until it ends.
        pumpFrames([] { return shown<TutorialGuildJoinLayer>() != nullptr && inputEnabled(); });
        testing::step();
        EXPECT_TRUE(pumpFrames([&] { return pupil().tutorialSteps.size() == reportsBefore + 2; }));
        return shown<TutorialGuildJoinLayer>();
    }

    // Types the text into the id box (an empty one stays untouched) and presses search.
    static void searchFor(TutorialGuildJoinLayer* screen, const std::string& text) {
        // Because an empty text leaves the box as it is, a caller who wants an empty search has to
        // clear an earlier entry first.
        if (!text.empty()) {
            ASSERT_TRUE(testing::typeInto(screen->getGuildIdBox(), text, true));
        }
        ASSERT_TRUE(press(screen, "guildSearchButton"));
    }
    // Frames until every answer the press brought has been heard and the indicator is gone.
    static bool answered(TutorialGuildJoinLayer* screen) {
        // The extra 0.3 s come after the last answer and give the popups it opened time to settle
        // before they are read or pressed. False means that the indicator was still there when the
        // wait gave up.
        const bool heard = pumpFrames([screen] { return screen->getActivityIndicator() == nullptr; });
        testing::runFor(0.3f);
        return heard;
    }
    static PopupLayer* messagePopup(TutorialGuildJoinLayer* screen) {
        return dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagDefault));
    }
    static std::string popupBody(PopupLayer* popup) { return testsupport::memberText(popup, "bodyLabel"); }
    static std::string popupTitle(PopupLayer* popup) { return testsupport::memberText(popup, "titleLabel"); }
    // All three parts have to agree: the selection gone, the joined popup open and the guild's
    // name shown in it. An application to a guild counts as a result here too; getResultType tells
    // the two apart.
    static bool showsResult(TutorialGuildJoinLayer* screen) {
        return visible(screen, "guildJoinedPopup") && !visible(screen, "guildSelectionPopup") &&
               visible(screen, "guildNameNode");
    }
    static std::string resultText(TutorialGuildJoinLayer* screen) {
        return testsupport::memberText(screen, "guildNameLabel");
    }
    // The step the sandbox heard last, once it is that one; the client sends each at once.
    bool reported(const std::string& step) {
        return pumpFrames([&] { return pupil().tutorial == step; });
    }
    // The client's own view of the step, which changes without waiting for the server. The method
    // above polls the sandbox's record instead, as the report needs frames to arrive.
    static std::string currentStep() { return TutorialManager::sharedManager()->getTutorialId(); }
    // The popup's OK leads to the login screen, which then logs in and moves on.
    static bool okLeadsToLogin(engine::Node* popup, const std::string& okName) {
        // The two waits have to run in this order. The second alone would pass at once, since no
        // login screen is shown before the first has seen it appear.
        if (!press(popup, okName)) return false;
        return pumpFrames([] { return shown<LoginLayer>() != nullptr; }) &&
               pumpFrames([] { return shown<LoginLayer>() == nullptr; });
    }
};

TEST_F(TutorialGuildJoinLayerTest, LoadingReportsItsStepAndShutsEveryOtherWayOut) {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    // Before the screen opens, none of the player's units may be marked as known on this device.
    // Without this check the matching loop below could pass on marks set earlier.
    for (const kiv::Kiv* unit : player()->getKivs()) ASSERT_FALSE(settings->isKnownKivId(unit->getId()));
    TutorialGuildJoinLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_FALSE(testing::logs().contains("Assert failed"));
    EXPECT_EQ(TutorialManager::sharedManager()->getTutorialId(), "T200_0150");
    EXPECT_EQ(pupil().tutorialSteps, (std::vector<std::string>{"T200_0100", "T200_0150"}));

    engine::EditBox* box = screen->getGuildIdBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), testing::findByMember(screen, "inputNode"));
    EXPECT_EQ(box->getContentSize(), engine::Size(360, 64));
    EXPECT_EQ(box->getInputMode(), engine::EditBox::InputMode::NUMERIC);
    EXPECT_EQ(box->getReturnType(), engine::EditBox::ReturnType::DONE);
    EXPECT_EQ(box->getText(), "");

    EXPECT_FALSE(visible(screen, "shopButton"));
    auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(menu, nullptr);
    // Walks the menu from Home to Others by number, so it relies on the entries' values following
    // one another without gaps.
    for (int entry = MainMenuLayer::Home; entry <= MainMenuLayer::Others; ++entry) {
        MainMenuItem* item = menu->getMenuItem(static_cast<MainMenuLayer::MenuName>(entry));
        EXPECT_FALSE(item->isEnabled()) << entry;
        EXPECT_FALSE(item->isStickySelected()) << entry;
    }
    EXPECT_TRUE(visible(screen, "guildSelectionPopup"));
    EXPECT_FALSE(visible(screen, "guildJoinedPopup"));
    EXPECT_FALSE(testing::findByMember(screen, "guildNameNode")->isVisible());
    // Joined is the value the screen starts with, so on its own it does not say that a join has
    // taken place. Tests read it together with the visible result.
    EXPECT_EQ(screen->getResultType(), TutorialGuildJoinLayer::Joined);
    for (const kiv::Kiv* unit : player()->getKivs()) EXPECT_TRUE(settings->isKnownKivId(unit->getId())) << unit->getId();
    // The menu's entries take no tap.
    ASSERT_TRUE(press(screen, "othersMenuItem"));
    testing::runFor(0.5f);
    EXPECT_EQ(shownScreen(), screen);
}

TEST_F(TutorialGuildJoinLayerTest, AJoinByATypedIdShowsTheGuildEndsTheTutorialAndItsOkLeadsToTheLogin) {
    TutorialGuildJoinLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Letters after the digits are not part of the id.
    searchFor(screen, std::to_string(kMorningStar) + "abc");
    // The request is under way: touch stays off until the answer, so no second search can be sent
    // meanwhile.
    EXPECT_NE(screen->getActivityIndicator(), nullptr);
    EXPECT_FALSE(inputEnabled());
    ASSERT_TRUE(answered(screen));
    ASSERT_EQ(requestsTo(kRequested).size(), 1u);
    // "1abc" was typed and 1 is sent, as the number ends at the first letter.
    EXPECT_EQ(requestsTo(kRequested)[0]->intValue("team_id"), kMorningStar);

    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(showsResult(screen));
    EXPECT_EQ(resultText(screen), "ギルド\n「Morning Star」\nに加入しました!");
    EXPECT_EQ(screen->getResultType(), TutorialGuildJoinLayer::Joined);
    EXPECT_EQ(pupil().teamId, kMorningStar);
    EXPECT_EQ(player()->team->getTeamId(), kMorningStar);
    EXPECT_TRUE(reported("TEND"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);

    EXPECT_TRUE(okLeadsToLogin(screen, "popupOkButton")) << testing::dumpTree();
    // One sound for the search and one for the OK.
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 2u);
}

TEST_F(TutorialGuildJoinLayerTest, ARefusedIdSaysWhyAndLeavesTheSelectionForAnotherTry) {
    struct Case {
        const char* what;
        std::string typed;
        std::optional<StatusSwitch::Failure> failure;
        int teamIdSent;
        const char* body;
    };
    // The first two need no staged failure. The empty box and 99999999999, which is above the int
    // limit of 2147483647, are both sent as id 0, and the sandbox itself finds no such guild. The
    // others send the real id 1 and are refused by the switch: -3 reads as not found, -4 as full,
    // and -9 stands for a status without a text of its own.
    const std::vector<Case> cases = {
        {"an empty box", "", std::nullopt, 0, "ギルドが見つかりませんでした"},
        {"an id beyond int", "99999999999", std::nullopt, 0, "ギルドが見つかりませんでした"},
        {"unknown guild", "1", StatusSwitch::statusBody(-3), kMorningStar, "ギルドが見つかりませんでした"},
        {"full guild", "1", StatusSwitch::statusBody(-4), kMorningStar, "メンバーが満員のため加入できませんでした"},
        {"another refusal", "1", StatusSwitch::statusBody(-9), kMorningStar, "エラーが発生しました"},
    };
    TutorialGuildJoinLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        world.statusSwitch().clearAll();
        if (c.failure) world.statusSwitch().set(kRequested, *c.failure);
        // The box still holds the previous case's text, and searchFor does not touch it for the
        // empty case.
        screen->getGuildIdBox()->setText("");
        searchFor(screen, c.typed);
        ASSERT_TRUE(answered(screen));
        // One screen serves all the cases and the requests add up, so case i is the request at
        // index i and the total is i + 1.
        ASSERT_EQ(requestsTo(kRequested).size(), i + 1);
        EXPECT_EQ(requestsTo(kRequested)[i]->intValue("team_id"), c.teamIdSent);

        PopupLayer* popup = messagePopup(screen);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_EQ(popupTitle(popup), "");
        EXPECT_EQ(popupBody(popup), c.body);
        EXPECT_TRUE(inputEnabled());
        // The popup has to be closed before the next round, which searches on the same screen
        // again.
        ASSERT_TRUE(tapMember(popup, "button"));
        testing::runFor(0.4f);
        EXPECT_EQ(messagePopup(screen), nullptr);
        EXPECT_EQ(shownScreen(), screen);
        EXPECT_TRUE(visible(screen, "guildSelectionPopup"));
        EXPECT_FALSE(visible(screen, "guildJoinedPopup"));
        EXPECT_EQ(pupil().teamId, 0);
    }
    // Five refusals later the step is unchanged, so the player can go on trying.
    EXPECT_EQ(currentStep(), "T200_0150");
}

TEST_F(TutorialGuildJoinLayerTest, AnApplicationIsFollowedByARecommendedJoinWhichAloneEndsTheTutorial) {
    TutorialGuildJoinLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    searchFor(screen, std::to_string(kIronVow));
    ASSERT_TRUE(answered(screen));
    EXPECT_TRUE(showsResult(screen));
    EXPECT_EQ(resultText(screen), "ギルド\n「Iron Vow」\nに加入申請しました!\nおすすめギルドに加入します");
    EXPECT_EQ(screen->getResultType(), TutorialGuildJoinLayer::Applied);
    EXPECT_EQ(world.world().findGuild(kIronVow)->applicantIds.count(pupil().userId), 1u);
    EXPECT_EQ(currentStep(), "T200_0150");
    // Applying alone sends no recommended request; that waits for the OK below.
    EXPECT_TRUE(requestsTo(kRecommended).empty());

    // The same button that leads to the login after a join here starts the recommended join,
    // because the result type is Applied.
    ASSERT_TRUE(press(screen, "popupOkButton"));
    EXPECT_NE(screen->getActivityIndicator(), nullptr);
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(requestsTo(kRecommended).size(), 1u);
    EXPECT_EQ(resultText(screen), "ギルド\n「Morning Star」\nに加入しました!");
    EXPECT_EQ(screen->getResultType(), TutorialGuildJoinLayer::Joined);
    EXPECT_EQ(pupil().teamId, kMorningStar);
    EXPECT_TRUE(reported("TEND"));
    EXPECT_TRUE(okLeadsToLogin(screen, "popupOkButton"));
}

TEST_F(TutorialGuildJoinLayerTest, APlayerAlreadyInAGuildIsShownThatGuildFromItsSummary) {
    // The membership is entered directly in the sandbox's world, without a request from the
    // client. The screen then has to learn of the guild through the server's answers.
    world.world().joinGuild(pupil(), *world.world().findGuild(kIronVow));
    TutorialGuildJoinLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "recommendedGuildButton"));
    ASSERT_TRUE(answered(screen));
    ASSERT_EQ(requestsTo(kSummary).size(), 1u);
    EXPECT_EQ(requestsTo(kSummary)[0]->intValue("team_id"), kIronVow);
    EXPECT_TRUE(showsResult(screen));
    EXPECT_EQ(resultText(screen), "ギルド\n「Iron Vow」\nに加入しました!");
    // The recommended button does not move the player to Morning Star; the existing guild stays.
    EXPECT_EQ(pupil().teamId, kIronVow);
    EXPECT_TRUE(reported("TEND"));
}

TEST_F(TutorialGuildJoinLayerTest, ARecommendedJoinRefusedOnceIsAskedAgainAndJoins) {
    StatusSwitch::Failure refusedOnce = StatusSwitch::statusBody(-1);
    // Only the first request meets the refusal. The second reaches the sandbox's own handling and
    // joins, which gives two requests but a repeat count of 1.
    refusedOnce.once = true;
    world.statusSwitch().set(kRecommended, refusedOnce);
    TutorialGuildJoinLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "recommendedGuildButton"));
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(requestsTo(kRecommended).size(), 2u);
    EXPECT_EQ(screen->getRecommendedRepeats(), 1);
    EXPECT_EQ(resultText(screen), "ギルド\n「Morning Star」\nに加入しました!");
    EXPECT_TRUE(reported("TEND"));
}

TEST_F(TutorialGuildJoinLayerTest, AnAnswerAfterTheScreenHasGoneReachesNobody) {
    // Half a second of delay leaves time to move to another screen while the request is still
    // open.
    world.statusSwitch().set(kRecommended, StatusSwitch::slow(0.5));
    TutorialGuildJoinLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, "recommendedGuildButton"));
    ASSERT_NE(screen->getActivityIndicator(), nullptr);
    // The press turned touch off, and the screen that would turn it on again with the answer is
    // about to go. It is therefore switched on by hand before the move.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    kiv::transitionTo(LayoutNames::TeamSearchTopLayer);
    ASSERT_TRUE(pumpFrames([this] { return pupil().teamId == kMorningStar; }));
    // The condition never holds, so this simply runs a second of frames. The sandbox has already
    // made the join, and its answer gets the time to arrive at the client.
    testing::pumpUntil([] { return false; }, 1.0f);
    // A join handled by the screen would have ended the tutorial with "TEND". The unchanged step
    // shows that the late answer was not acted on.
    EXPECT_EQ(currentStep(), "T200_0150");
}

// Three repeats of a refused recommended join, a summary that does not answer 1 and a plain
// failure all end the tutorial without a guild, and the popup's OK leads to the login.
struct FailureCase {
    // The text in what becomes part of the test's name, so it has to be unique and made of
    // characters gtest accepts there, without spaces. The other fields give the staged answer, the
    // starting membership, the button to press and the number of recommended requests expected.
    const char* what;
    const char* path;
    StatusSwitch::Failure failure;
    bool alreadyInAGuild;
    const char* button;
    std::size_t recommendedAsks;
};

// A refused recommended join is asked once and repeated three times, which makes 4. With a refused
// summary, one ask is enough to learn of the existing guild. HTTP 500 is not repeated, and a join
// by id never asks for a recommendation.
const FailureCase kFailures[] = {
    {"RecommendedRefusedFourTimes", kRecommended, StatusSwitch::statusBody(-1), false, "recommendedGuildButton", 4},
    {"SummaryRefused", kSummary, StatusSwitch::statusBody(-3), true, "recommendedGuildButton", 1},
    {"RecommendedHttp500", kRecommended, StatusSwitch::status(500), false, "recommendedGuildButton", 1},
    {"JoinByIdHttp500", kRequested, StatusSwitch::status(500), false, "guildSearchButton", 0},
};

// Inherits the whole fixture, so each case registers its own player and opens its own screen.
class TutorialGuildJoinFailureTest : public TutorialGuildJoinLayerTest,
                                     public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TutorialGuildJoinFailureTest, EndsTheTutorialWithoutAGuildAndLeadsToTheLogin) {
    const FailureCase& c = GetParam();
    world.statusSwitch().set(c.path, c.failure);
    // Done before the screen opens, so the recommended request already meets a player with a guild
    // and the summary is asked for.
    if (c.alreadyInAGuild) world.world().joinGuild(pupil(), *world.world().findGuild(kIronVow));
    TutorialGuildJoinLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, c.button));
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(requestsTo(kRecommended).size(), c.recommendedAsks);

    PopupLayer* popup = messagePopup(screen);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_EQ(popupTitle(popup), "エラー");
    EXPECT_EQ(popupBody(popup), "ギルド加入に失敗しました");
    EXPECT_FALSE(showsResult(screen));
    EXPECT_EQ(currentStep(), "TEND");
    EXPECT_TRUE(reported("TEND"));
    // A failed summary does not undo the membership: the player stays in Iron Vow although the
    // popup reports a failure. In the other cases no guild was joined.
    EXPECT_EQ(pupil().teamId, c.alreadyInAGuild ? kIronVow : 0);
    EXPECT_TRUE(inputEnabled());
    // Here the OK is the message popup's own "button", not the "popupOkButton" of the joined
    // popup.
    EXPECT_TRUE(okLeadsToLogin(popup, "button")) << testing::dumpTree();
}

// Uses each case's text as the test name's ending, so a failure reads as "SummaryRefused" instead
// of an index.
INSTANTIATE_TEST_SUITE_P(EachFailure, TutorialGuildJoinFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.what; });

}  // namespace
