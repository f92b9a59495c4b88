/*
 * Drives the guild-founding screen against the sandbox, checking both what reaches /team/create
 * and what the screen then shows. A test types a name, presses the button and waits for the answer
 * before reading results. The player starts out leading a guild, so founding succeeds only after
 * leaveTheLodge; otherwise the sandbox refuses. Failures are set by path on the status switch
 * before the press that should meet them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Guild/TeamCreateLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/NGWordValidator.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"
#include "tests/PlayedSounds.h"
#include "tests/TestWordList.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;

constexpr const char* kCreatePath = "/team/create";

// Founding a guild against the sandbox, as its returning player: the leader of a guild is refused,
// and once out of it the same player founds a new one.
class TeamCreateLayerTest : public GuildScreensFixture {
protected:
    // The word list must lie in the resource path before the validator is initialised, so that
    // "badword" counts as forbidden in these tests.
    void SetUp() override {
        kivtest::writeWordList(harness.resourcePath(), "badword\n");
        NGWordValidator::initNGWordCollection();
        signInAsReturningPlayer();
    }

    TeamCreateLayer* openCreation() { return openScreen<TeamCreateLayer>(LayoutNames::TeamCreateLayer); }

    // Has to return void for ASSERT_ to compile. A failed ASSERT_ here ends this helper alone, and
    // the calling test runs on.
    static void typeName(TeamCreateLayer* screen, const std::string& text) {
        ASSERT_NE(screen->getEditBox(), nullptr);
        // Emptied first, so a second name in the same test replaces the earlier one instead of
        // joining it.
        screen->getEditBox()->setText("");
        ASSERT_TRUE(testing::typeInto(screen->getEditBox(), text, true));
    }

    // Changes the sandbox world directly, with no screen involved.
    void leaveTheLodge() { world.world().leaveGuild(returning()); }
};

TEST_F(TeamCreateLayerTest, TheTypedNameIsCleanedOnReturnAndAGuildlessPlayerFoundsTheGuild) {
    TeamCreateLayer* screen = openCreation();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    engine::EditBox* box = screen->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), testing::findByMember(screen, "textBackground"));
    EXPECT_EQ(box->getContentSize().width, TeamCreateLayer::kEditBoxWidth);
    // The box sits 8 below the middle of its parent: a parent 60 high would put it at 22.
    EXPECT_FLOAT_EQ(box->getPositionY(), box->getParent()->getContentSize().height / 2 - 8);

    // Blanks go before the cut to eight characters. Cutting first would keep "  abcdef" and leave
    // just six letters.
    typeName(screen, "  abcdefghij\n");
    EXPECT_EQ(box->getText(), "abcdefgh");

    leaveTheLodge();
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    ASSERT_TRUE(press(screen, "createButton"));
    // Read before waiting: the request flag and the disabled input hold only while the answer is
    // out.
    EXPECT_TRUE(screen->getIsRequestNow());
    EXPECT_FALSE(inputEnabled());
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    const std::vector<engine::Dictionary*> sent = requestsTo(kCreatePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->stringValue("name"), "abcdefgh");
    EXPECT_EQ(sent[0]->intValue("accept_policy"), 0);
    EXPECT_EQ(team()->name, "abcdefgh");
    EXPECT_TRUE(team()->isLeader());
    EXPECT_TRUE(isShown(screen, "resultPopup"));
    EXPECT_EQ(labelText(screen, "resultLabel"), "ギルドを作成しました");

    ASSERT_TRUE(pressAndSettle(screen, "resultOkButton"));
    EXPECT_TRUE(showsLayout(LayoutNames::TeamHomeLayer));
}

// Three presses make one request: the empty and the forbidden name stop in the screen, and the
// third is refused by the sandbox because the player still leads the Lodge.
TEST_F(TeamCreateLayerTest, ALeaderIsToldSoAndAnEmptyOrForbiddenNameIsSentNowhere) {
    TeamCreateLayer* screen = openCreation();
    ASSERT_NE(screen, nullptr);
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    ASSERT_TRUE(press(screen, "createButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes) << "an empty name does nothing";
    typeName(screen, "badword");
    ASSERT_TRUE(press(screen, "createButton"));
    EXPECT_TRUE(showsMessage(screen, "", "コメントにNGワードが含まれています。"));
    EXPECT_FALSE(screen->getIsRequestNow());
    // Taken away so that the message looked for next is the one the refusal brings.
    screen->getChildByTag(QVLayer::kPopupTagDefault)->removeFromParent();

    typeName(screen, "Lodge II");
    ASSERT_TRUE(press(screen, "createButton"));
    ASSERT_TRUE(answered(screen));
    EXPECT_EQ(requestsTo(kCreatePath).size(), 1u);
    EXPECT_TRUE(showsMessage(screen, "エラー", "あなたは現在ギルドのリーダーです。")) << testing::dumpTree();
    EXPECT_EQ(shownScreen(), screen);
    EXPECT_FALSE(isShown(screen, "resultPopup"));
    EXPECT_EQ(team()->name, "Returners' Lodge");
    EXPECT_TRUE(inputEnabled());
}

TEST_F(TeamCreateLayerTest, FailuresShowTheConnectionErrorAndLeaveTheScreenUsable) {
    struct Case {
        const char* what;
        StatusSwitch::Failure failure;
        std::string code;
    };
    // The last two bodies are readable and differ in their status, -3 and 1, yet both end in the
    // code 0-0.
    const std::vector<Case> cases = {
        {"HTTP 500", StatusSwitch::status(500), "500-500"},
        {"a body that is not JSON", StatusSwitch::brokenBody(), "200-0"},
        // A refusal the screen has no words for keeps the code of no request.
        {"another refusal", StatusSwitch::statusBody(-3), "0-0"},
        {"a success that names no guild", StatusSwitch::statusBody(1), "0-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TeamCreateLayer* screen = openCreation();
        ASSERT_NE(screen, nullptr);
        // Set for one request and cleared after its answer, so each case meets its own failure.
        // The player need not leave the Lodge, as the switched answer decides the outcome.
        world.statusSwitch().set(kCreatePath, c.failure);
        typeName(screen, "Guild");
        ASSERT_TRUE(press(screen, "createButton"));
        ASSERT_TRUE(answered(screen));
        world.statusSwitch().clear(kCreatePath);
        EXPECT_EQ(connectionErrorCode(screen), c.code) << testing::dumpTree();
        EXPECT_FALSE(isShown(screen, "resultPopup"));
        EXPECT_TRUE(inputEnabled());
    }
}

TEST_F(TeamCreateLayerTest, CancelLeadsBackToTheSearchEntryAndALateAnswerReachesNothing) {
    TeamCreateLayer* screen = openCreation();
    ASSERT_NE(screen, nullptr);
    world.statusSwitch().set(kCreatePath, StatusSwitch::slow(0.5));
    leaveTheLodge();
    typeName(screen, "Later");
    ASSERT_TRUE(press(screen, "createButton"));
    // The handlers are called directly because input is off during the request and a tap would not
    // get through.
    screen->onCancelPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    screen->onBackPushed();
    testing::runFor(kTimelineSeconds);
    EXPECT_EQ(shownScreen(), screen) << "nothing leaves while the request is out";

    // Opening another screen drops this one from the tree. The extra reference keeps it alive so
    // its flag can still be read, until the release below.
    screen->retain();
    open(LayoutNames::TeamSearchTopLayer);
    // The condition is never true, so the full 1.5 s pass, well beyond the 0.5 s delay of the
    // answer.
    testing::pumpUntil([] { return false; }, 1.5f);
    EXPECT_TRUE(screen->getIsRequestNow()) << "the left screen heard nothing";
    screen->release();
    EXPECT_EQ(requestsTo(kCreatePath).size(), 1u);
    EXPECT_TRUE(showsLayout(LayoutNames::TeamSearchTopLayer));
    // The move above was forced while the request held input off.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);

    // With no request out, the same cancel now plays its sound and leaves.
    screen = openCreation();
    ASSERT_NE(screen, nullptr);
    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(pressAndSettle(screen, "cancelButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 1);
    EXPECT_TRUE(showsLayout(LayoutNames::TeamSearchTopLayer));
}

}  // namespace
