/*
 * Checks that the guild invitation shown on the screen is the same text that goes to the clipboard
 * and into the links for other services. SetUp renames the guild in the sandbox and signs in again
 * so that the client knows the new name, and invitation() builds the expected text. Java calls,
 * opened links and message boxes are recorded rather than carried out, and the tests read those
 * records after each press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/API/Login.h"
#include "Classes/BuildSettings.h"
#include "Classes/Guild/TeamRecruitLayer.h"
#include "Classes/LayoutNames.h"
#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Captures.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "tests/jvm/AndroidSide.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using testing::JavaCall;

// The guild invitation as the returning player, whose guild is renamed "A&B #1" first, with the
// Java side's clipboard and the engine's message box recorded.
class TeamRecruitLayerTest : public GuildScreensFixture {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    // The order matters: the guild exists for the client only after the first sign-in, and the
    // second login fetches the changed name. The records are cleared last, so nothing from signing
    // in is counted. ASSERT_NO_FATAL_FAILURE ends SetUp when the helper failed, which its own
    // assertions could not do.
    void SetUp() override {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        ASSERT_NO_FATAL_FAILURE(signInAsReturningPlayer());
        lodge().name = "A&B #1";
        auto* login = make<HomeApi::Login>();
        ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
        testing::javaCalls();
        engine::clearRecordedMessageBoxes();
        engine::Application::getInstance()->clearOpenedURLs();
    }
    // The application object is shared by the whole process, so answers set per scheme would leak
    // into later tests.
    void TearDown() override {
        engine::Application::getInstance()->clearOpenURLSchemeAnswers();
        engine::Application::getInstance()->setOpenURLAnswer(true);
    }

    TeamRecruitLayer* openRecruit() { return openScreen<TeamRecruitLayer>(LayoutNames::TeamRecruitLayer); }
    // The name's "&", space and "#" have a meaning of their own in a link, which makes this text a
    // test for the encoding as well.
    std::string invitation() const {
        return std::string("ミルトアークで一緒に遊びませんか？\n") + KIV_INVITATION_STORE_LINK + "\nギルド \"A&B #1\"(ID" +
               std::to_string(returningTeamId()) + ") で待ってます！";
    }
    // The cast is there because returning() cannot be called on a const fixture; nothing is
    // changed through it.
    int returningTeamId() const { return const_cast<TeamRecruitLayerTest*>(this)->returning().teamId; }
    // Clears the record after copying it, so each call returns the boxes shown since the last one.
    // The title is checked on the way, as the callers compare messages alone.
    static std::vector<std::string> messageBoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : testing::messageBoxes()) {
            EXPECT_EQ(box.title, "");
            texts.push_back(box.message);
        }
        engine::clearRecordedMessageBoxes();
        return texts;
    }
};

TEST_F(TeamRecruitLayerTest, CopyingPutsTheShownInvitationOnTheClipboard) {
    TeamRecruitLayer* screen = openRecruit();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(labelText(testing::findByMember(screen, "titleHeader"), "titleLabel"), "招待");
    EXPECT_EQ(text(screen, "messageLabel"), invitation());
    ASSERT_TRUE(press(screen, "copyButton"));
    std::vector<JavaCall> copies;
    for (const JavaCall& call : testing::javaCalls()) {
        if (call.method == "copyToClipboard") copies.push_back(call);
    }
    EXPECT_EQ(copies, (std::vector<JavaCall>{{"copyToClipboard", {invitation()}}}));
    EXPECT_EQ(messageBoxTexts(), (std::vector<std::string>{"招待テキストをコピーしました"}));
}

TEST_F(TeamRecruitLayerTest, EachServiceOpensTheFirstLinkItsInstalledSchemesTakeOrSaysItIsMissing) {
    TeamRecruitLayer* screen = openRecruit();
    ASSERT_NE(screen, nullptr);
    // The whole text is encoded at once, so "A&B #1" becomes "A%26B%20%231". Left as they are, "&"
    // would start another parameter and "#" would end the query. The tag is added before encoding,
    // so its "#" is escaped too.
    const std::string encoded = percent_encode(invitation());
    const std::string tagged = percent_encode(invitation() + " #ミルトアーク");
    EXPECT_NE(encoded.find("A%26B%20%231"), std::string::npos) << encoded;
    // installed lists which schemes can be opened, tried the links expected in order, including
    // those that fail, and boxes the messages expected afterwards.
    struct Case {
        const char* button;
        std::vector<std::pair<const char*, bool>> installed;  // scheme, opens
        std::vector<std::string> tried;
        std::vector<std::string> boxes;
    };
    const std::string line = std::string(KIV_LINE_POST_LINK) + encoded;
    const std::string twitterApp = std::string(KIV_TWITTER_POST_APP_LINK) + tagged;
    const std::string twitterWeb = std::string(KIV_TWITTER_POST_BROWSER_LINK) + tagged;
    // Twitter alone has a second link: the browser is tried after the app fails, and the message
    // appears only when both fail. The Facebook link carries no invitation text.
    const std::vector<Case> cases = {
        {"lineButton", {{"line", true}}, {line}, {}},
        {"lineButton", {{"line", false}}, {line}, {"LINEがインストールされていません"}},
        {"twitterButton", {{"twitter", true}}, {twitterApp}, {}},
        {"twitterButton", {{"twitter", false}, {"https", true}}, {twitterApp, twitterWeb}, {}},
        {"twitterButton", {{"twitter", false}, {"https", false}}, {twitterApp, twitterWeb}, {"Twitterがインストールされていません"}},
        {"facebookButton", {{"fb", true}}, {KIV_FACEBOOK_POST_LINK}, {}},
        {"facebookButton", {{"fb", false}}, {KIV_FACEBOOK_POST_LINK}, {"Facebookがインストールされていません"}},
    };
    engine::Application* application = engine::Application::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.installed.front().second ? " installed" : " missing"));
        // Answers and links of the previous case must go first, or a scheme it allowed would still
        // open and its links would count again.
        application->clearOpenURLSchemeAnswers();
        for (const auto& [scheme, opens] : c.installed) application->setOpenURLAnswer(scheme, opens);
        application->clearOpenedURLs();
        ASSERT_TRUE(press(screen, c.button));
        EXPECT_EQ(application->getOpenedURLs(), c.tried);
        EXPECT_EQ(messageBoxTexts(), c.boxes);
    }
}

}  // namespace
