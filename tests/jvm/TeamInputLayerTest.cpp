/*
 * Follows a guild's name or introduction from the native text input to the sandbox and back, with
 * one layer class serving both layouts. A tap on the text asks Java for an input, the answer is
 * trimmed and cut to the layout's limit, and OK sends it unless it is empty or holds a listed
 * word. The result popup leads to the guild's home, even after a refusal, while a failed
 * connection leaves the user on the screen to try again. SetUp prepares the word list and signs
 * in, so a test can open either layout at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Guild/TeamInputLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/NGWordValidator.h"
#include "Classes/QVTextView.h"
#include "Classes/TitleHeader.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "tests/TestWordList.h"
#include "tests/jvm/AndroidSide.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;
using testing::JavaCall;

constexpr const char* kUpdatePath = "/team/update";

// The leader's edit of the guild's name and introduction against the sandbox, the text answered
// through the Java side's text input.
class TeamInputLayerTest : public GuildScreensFixture {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    // The word list must be on disk before initNGWordCollection() sets up the collection, so that
    // "badword" counts as forbidden. The last line empties the record of Java calls, which sign-in
    // may have filled.
    void SetUp() override {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        kivtest::writeWordList(harness.resourcePath(), "badword\n");
        NGWordValidator::initNGWordCollection();
        signInAsReturningPlayer();
        testing::javaCalls();
    }

    TeamInputLayer* openName() { return openScreen<TeamInputLayer>(LayoutNames::TeamInputNameLayer); }
    TeamInputLayer* openIntroduction() { return openScreen<TeamInputLayer>(LayoutNames::TeamInputCommentLayer); }

    // Empties the record as it reads, so a second call returns just the inputs opened in between.
    static std::vector<JavaCall> textInputCalls() {
        std::vector<JavaCall> shown;
        for (const JavaCall& call : testing::javaCalls()) {
            if (call.method == "showEditText") shown.push_back(call);
        }
        return shown;
    }

    // A tap on the text opens the native input, which answers with the text.
    static void enter(TeamInputLayer* screen, const std::string& text) {
        ASSERT_TRUE(press(screen, "textBackground"));
        android_side::finishEditText(text);
    }

    static std::string headerTitle(TeamInputLayer* screen) {
        return labelText(testing::findByMember(screen, "titleHeader"), "titleLabel");
    }
};

TEST_F(TeamInputLayerTest, EachLayoutShowsItsTypesTextsAndTheGuildsCurrentValue) {
    struct Case {
        const char* layout;
        int type;
        int cut;
        const char* length;
        const char* header;
        const char* prompt;
        const char* limit;
        const char* value;
    };
    // cut is the number of characters the screen keeps, while length is the second argument handed
    // to showEditText. The latter is larger, 14 against 8 and 57 against 40, so the input alone
    // does not enforce the limit and the screen has to cut the answer.
    const std::vector<Case> cases = {
        {LayoutNames::TeamInputNameLayer, TeamInputLayer::Name, 8, "14", "ギルド名編集", "変更するギルド名を設定してください",
         "8文字以内で入力してください", "Returners' Lodge"},
        {LayoutNames::TeamInputCommentLayer, TeamInputLayer::Introduction, 40, "57", "ギルドコメント編集",
         "ギルドコメントを設定してください", "40文字以内で入力してください", "Old friends, new battles."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        auto* screen = openScreen<TeamInputLayer>(c.layout);
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        EXPECT_EQ(screen->getInputType(), c.type);
        EXPECT_EQ(screen->getCutLength(), c.cut);
        EXPECT_EQ(headerTitle(screen), c.header);
        EXPECT_EQ(labelText(screen, "editTitleLabel"), c.prompt);
        EXPECT_EQ(labelText(screen, "editLabel"), c.limit);
        EXPECT_EQ(labelText(screen, "editText"), c.value);
        auto* menu = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getSelectedMenu(), MainMenuLayer::Team);
        EXPECT_FALSE(menu->isSelectedMenuEnabled());
        // Drops the calls recorded so far, so the list compared below holds the call of this tap
        // alone.
        testing::javaCalls();
        ASSERT_TRUE(press(screen, "textBackground"));
        const std::vector<JavaCall> shown = {{"showEditText", {c.value, c.length}}};
        EXPECT_EQ(textInputCalls(), shown);
    }
}

TEST_F(TeamInputLayerTest, ANewNameIsCleanedSentWithTheIntroductionAndShownBackHome) {
    TeamInputLayer* screen = openName();
    ASSERT_NE(screen, nullptr);
    // Spaces in front and the line break behind are trimmed before the text is shown, so the
    // label, the request and the saved name all read "Guild2".
    enter(screen, "  Guild2\n");
    EXPECT_EQ(labelText(screen, "editText"), "Guild2");
    EXPECT_TRUE(isShown(screen, "editText"));
    EXPECT_EQ(screen->getTextView()->getText(), "") << "the input is emptied";

    ASSERT_TRUE(press(screen, "okButton"));
    EXPECT_TRUE(screen->getIsRequestNow());
    // The indicator is a child that exists just while the request is out, so looking it up by tag
    // tells whether the screen is waiting.
    EXPECT_NE(screen->getChildByTag(TeamInputLayer::kIndicatorTag), nullptr);
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(screen->getChildByTag(TeamInputLayer::kIndicatorTag), nullptr);
    const std::vector<engine::Dictionary*> sent = requestsTo(kUpdatePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->stringValue("name"), "Guild2");
    // One request carries both texts, so an edit of the name sends the current introduction along
    // unchanged.
    EXPECT_EQ(sent[0]->stringValue("introduction"), "Old friends, new battles.");
    EXPECT_EQ(sent[0]->intValue("team_id"), lodge().teamId);
    EXPECT_EQ(lodge().name, "Guild2");
    EXPECT_EQ(team()->name, "Guild2");
    EXPECT_TRUE(isShown(screen, "resultPopup"));
    EXPECT_EQ(labelText(screen, "resultLabel"), "ギルド名を変更しました");

    ASSERT_TRUE(pressAndSettle(screen, "resultOkButton"));
    EXPECT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));
    EXPECT_TRUE(inputEnabled());
}

TEST_F(TeamInputLayerTest, AnIntroductionOfFortyFiveCharactersIsCutToForty) {
    TeamInputLayer* screen = openIntroduction();
    ASSERT_NE(screen, nullptr);
    std::string typed;
    // Forty of one character and then five of another show that the end is what gets cut. The
    // limit counts characters, not bytes: あ takes three bytes in UTF-8, so the kept text is 120
    // bytes long.
    for (int i = 0; i < 45; ++i) typed += i < 40 ? "あ" : "い";
    enter(screen, typed);
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "あ";
    EXPECT_EQ(labelText(screen, "editText"), forty);
    ASSERT_TRUE(press(screen, "okButton"));
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(lodge().introduction, forty);
    // The name travels in the same request, so this checks that editing the introduction does not
    // overwrite it.
    EXPECT_EQ(lodge().name, "Returners' Lodge");
    EXPECT_EQ(team()->getIntroduction(), forty);
    EXPECT_EQ(labelText(screen, "resultLabel"), "ギルドコメントを変更しました");
}

// A leadership handed over behind the screen's back: the sandbox refuses the former leader's edit.
TEST_F(TeamInputLayerTest, ARefusedEditStillShowsTheResultSayingSoAndLeadsHome) {
    TeamInputLayer* screen = openName();
    ASSERT_NE(screen, nullptr);
    // The change comes after the screen has opened, so the client still takes the user for the
    // leader and sends the edit; the refusal comes from the sandbox.
    lodge().leaderUserId = lodge().memberIds.back();
    enter(screen, "Mine now");
    ASSERT_TRUE(press(screen, "okButton"));
    ASSERT_TRUE(answered(screen));
    // Unlike a failed connection, a refusal uses the normal result popup with another text, and
    // its OK button leads home as after a success.
    EXPECT_EQ(labelText(screen, "resultLabel"), "エラーが発生しました");
    EXPECT_TRUE(isShown(screen, "resultPopup"));
    EXPECT_EQ(lodge().name, "Returners' Lodge");
    EXPECT_EQ(team()->name, "Returners' Lodge");
    ASSERT_TRUE(pressAndSettle(screen, "resultOkButton"));
    EXPECT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));
}

TEST_F(TeamInputLayerTest, AForbiddenOrEmptyTextIsSentNowhereAndAFailureLeavesTheScreenUsable) {
    TeamInputLayer* screen = openName();
    ASSERT_NE(screen, nullptr);
    enter(screen, "badword");
    ASSERT_TRUE(press(screen, "okButton"));
    EXPECT_TRUE(showsMessage(screen, "", "コメントにNGワードが含まれています。"));
    screen->getChildByTag(QVLayer::kPopupTagDefault)->removeFromParent();
    // Trimming leaves nothing of a tab and a line break, so OK is pressed on an empty text and no
    // request starts.
    enter(screen, "\t\n");
    EXPECT_EQ(labelText(screen, "editText"), "");
    ASSERT_TRUE(press(screen, "okButton"));
    EXPECT_FALSE(screen->getIsRequestNow());
    // Covers both presses above, since the history would hold a request from either the forbidden
    // or the empty text.
    EXPECT_TRUE(requestsTo(kUpdatePath).empty());

    world.statusSwitch().set(kUpdatePath, StatusSwitch::status(500));
    enter(screen, "Retry");
    ASSERT_TRUE(press(screen, "okButton"));
    ASSERT_TRUE(answered(screen));
    world.statusSwitch().clear(kUpdatePath);
    EXPECT_EQ(connectionErrorCode(screen), "500-500");
    EXPECT_FALSE(isShown(screen, "resultPopup"));
    EXPECT_EQ(screen->getChildByTag(TeamInputLayer::kIndicatorTag), nullptr);
    EXPECT_TRUE(inputEnabled());
}

// A name with format directives is shown and sent as it stands.
TEST_F(TeamInputLayerTest, AGuildNamedWithFormatDirectivesIsShownAsItStands) {
    // The client learns the name from the login, so the sandbox's guild is renamed first and the
    // login sent again; the sign-in in SetUp brought the old name.
    lodge().name = "%s%n";
    auto* login = make<HomeApi::Login>();
    ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    TeamInputLayer* screen = openName();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(labelText(screen, "editText"), "%s%n");
    ASSERT_TRUE(press(screen, "textBackground"));
    const std::vector<JavaCall> shown = {{"showEditText", {"%s%n", "14"}}};
    EXPECT_EQ(textInputCalls(), shown);
    // The answer holds directives too, so the way from Java to the sandbox is tested as well as
    // the way to the screen. Had any step used the text as a format, it would not arrive
    // unchanged.
    android_side::finishEditText("%n%s%x");
    ASSERT_TRUE(press(screen, "okButton"));
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(lodge().name, "%n%s%x");
}

TEST_F(TeamInputLayerTest, CancelAndBackLeadHomeButNotWhileTheRequestIsOutAndALateAnswerReachesNothing) {
    TeamInputLayer* screen = openName();
    ASSERT_NE(screen, nullptr);
    world.statusSwitch().set(kUpdatePath, StatusSwitch::slow(0.5));
    enter(screen, "Later");
    ASSERT_TRUE(press(screen, "okButton"));
    // Entering "Later" opened an input itself; dropping that call here lets the check below count
    // just the taps made while the request is out.
    testing::javaCalls();
    ASSERT_TRUE(press(screen, "cancelButton"));
    testing::back();
    ASSERT_TRUE(press(screen, "textBackground"));
    testing::runFor(kTimelineSeconds);
    EXPECT_EQ(shownScreen(), screen);
    EXPECT_TRUE(textInputCalls().empty()) << "no input opens while the request is out";

    // Holds the screen past its removal, so the checks after the wait read a live object.
    screen->retain();
    open(LayoutNames::TeamHomeLayer);
    // Two late answers meet the screen that has left: this text from Java and the delayed one from
    // the server. Neither may change it, so the label still reads "Later" and the request flag
    // stays set.
    android_side::finishEditText("too late");
    testing::pumpUntil([] { return false; }, 1.5f);
    EXPECT_TRUE(screen->getIsRequestNow()) << "the left screen heard nothing";
    EXPECT_EQ(labelText(screen, "editText"), "Later");
    screen->release();

    screen = openIntroduction();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pressAndSettle(screen, "cancelButton"));
    EXPECT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));
}

}  // namespace
