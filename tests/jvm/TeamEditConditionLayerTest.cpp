/*
 * Drives the screen where a guild's leader edits the recruit conditions and the approval policy,
 * from the tapped button to the request at the sandbox server and back. A press on a chooser calls
 * out to Java, the test answers with an index, and the chosen text appears on the button; OK then
 * sends the choices. After a save the tests compare the recorded request, the sandbox's guild in
 * lodge() and the client's copy in team(). The fixture fills the guild before signing in, and each
 * test opens the screen after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Guild/TeamEditConditionLayer.h"
#include "Classes/Guild/TeamMenuLayer.h"
#include "Classes/LayoutNames.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Finders.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "tests/PlayedSounds.h"
#include "tests/jvm/AndroidSide.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;
using testing::JavaCall;

constexpr const char* kRecruitPath = "/team/recruit";
constexpr const char* kAcceptPolicyPath = "/team/accept_policy";

// The leader's recruit conditions against the sandbox, its choosers answered through the Java
// side's list picker.
class TeamEditConditionLayerTest : public GuildScreensFixture {
protected:
    // Runs once before the first SetUp, so all tests here share one embedded Java side, and SetUp
    // has to undo what an earlier test left there.
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    // The guild's values are written before signing in because the screen opens on them: 30 and 3
    // become the texts of choosers 0 and 2. The result of the closing javaCalls() is dropped on
    // purpose: reading the record empties it, so calls made during sign-in do not count in a test.
    void SetUp() override {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        lodge().minLevel = 30;
        lodge().atmosphere2 = 3;
        signInAsReturningPlayer();
        testing::javaCalls();
    }

    TeamEditConditionLayer* openConditions() {
        return openScreen<TeamEditConditionLayer>(LayoutNames::TeamEditConditionLayer);
    }

    // A missing button gives the text "<no button>", so a comparison fails readably instead of
    // dereferencing null.
    static std::string chooserText(TeamEditConditionLayer* screen, int chooser) {
        auto* button = dynamic_cast<engine::ControlButton*>(
            testing::findByMember(screen, "picker" + std::to_string(chooser)));
        return button != nullptr ? button->getTitleForState(engine::Control::State::NORMAL) : "<no button>";
    }

    // Reading takes the calls out of the record, so the result covers just what happened since the
    // last read, and other calls met on the way are lost to a later reader.
    static std::vector<JavaCall> pickerCalls() {
        std::vector<JavaCall> shown;
        for (const JavaCall& call : testing::javaCalls()) {
            if (call.method == "showPicker") shown.push_back(call);
        }
        return shown;
    }

    // Opens the chooser's list and answers it with the index.
    static void choose(TeamEditConditionLayer* screen, int chooser, int index) {
        // ASSERT_TRUE in a helper leaves only the helper: after a failed press no index is
        // answered, yet the calling test goes on.
        ASSERT_TRUE(press(screen, "picker" + std::to_string(chooser)));
        android_side::selectPickerItem(index);
    }
};

TEST_F(TeamEditConditionLayerTest, TheChoosersOpenOnTheGuildsValuesAndThePickedConditionsAreSaved) {
    TeamEditConditionLayer* screen = openConditions();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(chooserText(screen, 0), "30〜");
    EXPECT_EQ(chooserText(screen, 1), "指定なし");
    EXPECT_EQ(chooserText(screen, 2), "ヴォール多め");
    EXPECT_EQ(chooserText(screen, 3), "指定なし");
    // Titles are held per control state, so a new text must be set for each of them or the button
    // would change its words when pressed or disabled.
    auto* button = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "picker0"));
    EXPECT_EQ(button->getTitleForState(engine::Control::State::DISABLED), "30〜");
    EXPECT_EQ(button->getTitleForState(engine::Control::State::SELECTED), "30〜");

    ASSERT_TRUE(press(screen, "picker0"));
    // The arguments are the six entries followed by the index of the current choice: "30〜" is
    // entry 2, counted from 0.
    const std::vector<JavaCall> shown = {{"showPicker", {"だれでも", "10〜", "30〜", "50〜", "75〜", "100〜", "2"}}};
    EXPECT_EQ(pickerCalls(), shown);
    android_side::selectPickerItem(3);
    EXPECT_EQ(chooserText(screen, 0), "50〜");
    EXPECT_EQ(chooserText(screen, 1), "指定なし") << "only the open chooser takes the answer";
    // An index from the Java side outside the list leaves the choice; a late answer with no list
    // open changes nothing.
    for (int outside : {6, -1}) {
        // Six entries make 0 to 5 the valid indexes, so 6 is the first past the end and -1 the
        // first before the start.
        choose(screen, 0, outside);
        EXPECT_EQ(chooserText(screen, 0), "50〜") << outside;
    }
    // The last list has been answered, so no chooser is waiting; taken as an answer, index 0 would
    // have turned the text into "だれでも".
    screen->onPickerSelected(0);
    EXPECT_EQ(chooserText(screen, 0), "50〜");
    choose(screen, 3, 4);
    EXPECT_EQ(chooserText(screen, 3), "深夜がにぎやか");

    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    ASSERT_TRUE(press(screen, "conditionOkButton"));
    // Checked before the answer is awaited: while the request is out the screen marks itself busy
    // and input is off.
    EXPECT_TRUE(screen->getIsRequestNow());
    EXPECT_FALSE(inputEnabled());
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    EXPECT_TRUE(inputEnabled());
    const std::vector<engine::Dictionary*> sent = requestsTo(kRecruitPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->intValue("team_id"), lodge().teamId);
    // The level goes out as the value 50, not as the index 3 that picked it, whereas play_time
    // carries the picked index 4 itself.
    EXPECT_EQ(sent[0]->intValue("min_level"), 50);
    EXPECT_EQ(sent[0]->intValue("atmosphere1"), 0);
    EXPECT_EQ(sent[0]->intValue("atmosphere2"), 3);
    EXPECT_EQ(sent[0]->intValue("play_time"), 4);
    // The sandbox's guild proves that the save was stored, and the client's copy that it was taken
    // over without a new sign-in.
    EXPECT_EQ(lodge().minLevel, 50);
    EXPECT_EQ(team()->getPlayTime(), 4);
    // One popup serves all saves and shows one of three parts: result1 for conditions, result2 for
    // automatic and result3 for manual approval.
    EXPECT_TRUE(isShown(screen, "resultPopup"));
    EXPECT_TRUE(isShown(screen, "result1"));
    EXPECT_FALSE(isShown(screen, "result2"));
    EXPECT_FALSE(isShown(screen, "result3"));

    // A touch outside the popups closes the result; the scout way leaves for the player search.
    testing::tap(engine::Vec2(20, 940));
    testing::runFor(kTimelineSeconds);
    EXPECT_FALSE(isShown(screen, "resultPopup"));
    ASSERT_TRUE(press(screen, "conditionOkButton"));
    ASSERT_TRUE(answered(screen));
    ASSERT_TRUE(pressAndSettle(screen, "resultScoutButton"));
    EXPECT_TRUE(showsLayout(LayoutNames::TeamSearchMemberLayer));
    EXPECT_TRUE(inputEnabled());
}

TEST_F(TeamEditConditionLayerTest, ManualApprovalIsSavedAtOnceAndAutomaticApprovalOnlyOnceConfirmed) {
    TeamEditConditionLayer* screen = openConditions();
    ASSERT_NE(screen, nullptr);

    // Index and sent value differ by one: entry 1, manual approval, goes out as accept_policy 2,
    // and entry 0, automatic approval, as 1 further down.
    choose(screen, TeamEditConditionLayer::kAcceptPolicyChooser, 1);
    EXPECT_EQ(chooserText(screen, TeamEditConditionLayer::kAcceptPolicyChooser), "手動承認");
    ASSERT_TRUE(press(screen, "acceptPolicyOkButton"));
    EXPECT_FALSE(isShown(screen, "confirmPopup"));
    ASSERT_TRUE(answered(screen));
    std::vector<engine::Dictionary*> sent = requestsTo(kAcceptPolicyPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->intValue("accept_policy"), 2);
    EXPECT_EQ(team()->getAcceptPolicy(), 2);
    EXPECT_TRUE(isShown(screen, "result3"));
    EXPECT_FALSE(isShown(screen, "result1"));
    ASSERT_TRUE(pressAndSettle(screen, "resultOkButton"));
    EXPECT_FALSE(isShown(screen, "resultPopup"));

    choose(screen, TeamEditConditionLayer::kAcceptPolicyChooser, 0);
    ASSERT_TRUE(pressAndSettle(screen, "acceptPolicyOkButton"));
    EXPECT_TRUE(isShown(screen, "confirmPopup"));
    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(pressAndSettle(screen, "confirmCancelButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 1);
    EXPECT_FALSE(isShown(screen, "confirmPopup"));
    EXPECT_EQ(requestsTo(kAcceptPolicyPath).size(), 1u) << "a cancelled confirmation sends nothing";

    ASSERT_TRUE(pressAndSettle(screen, "acceptPolicyOkButton"));
    ASSERT_TRUE(press(screen, "confirmOkButton"));
    ASSERT_TRUE(answered(screen));
    // requestsTo returns the whole history, so the second save is entry 1 and the first one still
    // stands before it.
    sent = requestsTo(kAcceptPolicyPath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->intValue("accept_policy"), 1);
    EXPECT_EQ(team()->getAcceptPolicy(), 1);
    EXPECT_FALSE(isShown(screen, "confirmPopup"));
    EXPECT_TRUE(isShown(screen, "result2"));
    EXPECT_FALSE(isShown(screen, "result3"));
}

// A leadership handed over behind the screen's back: the sandbox refuses the former leader's save.
TEST_F(TeamEditConditionLayerTest, ARefusedSaveTellsAnErrorAndKeepsTheChoicesAndTheScreenUsable) {
    TeamEditConditionLayer* screen = openConditions();
    ASSERT_NE(screen, nullptr);
    // Entry 5 is "100〜", unlike the stored 30, so the checks below can tell a kept choice from a
    // value read back from the guild.
    choose(screen, 0, 5);
    lodge().leaderUserId = lodge().memberIds.back();

    ASSERT_TRUE(press(screen, "conditionOkButton"));
    ASSERT_TRUE(answered(screen));
    EXPECT_TRUE(showsMessage(screen, "エラー", "エラーが発生しました")) << testing::dumpTree();
    EXPECT_FALSE(isShown(screen, "resultPopup"));
    EXPECT_EQ(chooserText(screen, 0), "100〜");
    EXPECT_EQ(lodge().minLevel, 30);
    EXPECT_EQ(team()->getMinLevel(), 30);
    EXPECT_TRUE(inputEnabled());
    EXPECT_FALSE(screen->getIsRequestNow());
}

TEST_F(TeamEditConditionLayerTest, FailedAndBrokenAnswersKeepTheConfirmationAndTheScreenUsable) {
    struct Case {
        const char* what;
        StatusSwitch::Failure failure;
        bool connectionError;  // else the result
        const char* code;
    };
    // The first two end in a connection error whose code begins with the HTTP status. The last
    // counts as a success although its body holds nothing but the status 1, so its code is never
    // read.
    const std::vector<Case> cases = {
        {"HTTP 500", StatusSwitch::status(500), true, "500-500"},
        {"a body that is not JSON", StatusSwitch::brokenBody(), true, "200-0"},
        {"a body with nothing but its status", StatusSwitch::statusBody(1), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TeamEditConditionLayer* screen = openConditions();
        ASSERT_NE(screen, nullptr);
        // Set after the screen has opened and cleared once the answer is in, so the failure hits
        // this save and the next round starts from a working server.
        world.statusSwitch().set(kAcceptPolicyPath, c.failure);
        choose(screen, TeamEditConditionLayer::kAcceptPolicyChooser, 0);
        ASSERT_TRUE(pressAndSettle(screen, "acceptPolicyOkButton"));
        ASSERT_TRUE(press(screen, "confirmOkButton"));
        ASSERT_TRUE(answered(screen));
        world.statusSwitch().clear(kAcceptPolicyPath);
        if (c.connectionError) {
            EXPECT_EQ(connectionErrorCode(screen), c.code);
            EXPECT_TRUE(isShown(screen, "confirmPopup")) << "the confirmation stays for another try";
        } else {
            EXPECT_TRUE(isShown(screen, "result2"));
        }
        EXPECT_TRUE(inputEnabled());
        EXPECT_FALSE(screen->getIsRequestNow());
    }
}

TEST_F(TeamEditConditionLayerTest, AnAnswerArrivingAfterTheScreenLeftReachesNothing) {
    TeamEditConditionLayer* screen = openConditions();
    ASSERT_NE(screen, nullptr);
    world.statusSwitch().set(kRecruitPath, StatusSwitch::slow(0.5));
    ASSERT_TRUE(press(screen, "conditionOkButton"));
    ASSERT_TRUE(screen->getIsRequestNow());
    // The extra reference keeps the object alive after the menu replaces it, so its state can
    // still be read below; release() gives it back.
    screen->retain();
    open(LayoutNames::TeamMenuLayer);
    // Past the delay, with frames running, the answer has come back.
    testing::pumpUntil([] { return false; }, 1.5f);
    ASSERT_EQ(requestsTo(kRecruitPath).size(), 1u);
    // The flag is the evidence: an answer that reached the screen would have cleared it, as the
    // finished requests in the other tests do.
    EXPECT_TRUE(screen->getIsRequestNow()) << "the left screen heard nothing";
    EXPECT_EQ(screen->getChildByTag(QVLayer::kPopupTagDefault), nullptr);
    screen->release();
    EXPECT_TRUE(waitFor<TeamMenuLayer>());
}

TEST_F(TeamEditConditionLayerTest, CancelAndTheHeadersBackReturnToTheGuildMenuButNotWhileARequestIsOut) {
    TeamEditConditionLayer* screen = openConditions();
    ASSERT_NE(screen, nullptr);
    world.statusSwitch().set(kRecruitPath, StatusSwitch::slow(0.5));
    ASSERT_TRUE(press(screen, "conditionOkButton"));
    // Both handlers are called directly because input is off while the request is out; a tap could
    // be stopped earlier and would not prove that the screen itself refuses to leave.
    screen->onConditionCancelPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    screen->onBackPushed();
    testing::runFor(kTimelineSeconds);
    EXPECT_EQ(shownScreen(), screen);
    ASSERT_TRUE(answered(screen));
    world.statusSwitch().clear(kRecruitPath);
    ASSERT_TRUE(pressAndSettle(screen, "resultOkButton"));

    ASSERT_TRUE(pressAndSettle(screen, "conditionCancelButton"));
    EXPECT_TRUE(waitFor<TeamMenuLayer>());
    // Cancel has replaced the first screen, so the pointer is renewed before the second way out is
    // tried.
    screen = openConditions();
    ASSERT_NE(screen, nullptr);
    testing::back();
    testing::runFor(kTimelineSeconds);
    EXPECT_TRUE(waitFor<TeamMenuLayer>());
}

}  // namespace
