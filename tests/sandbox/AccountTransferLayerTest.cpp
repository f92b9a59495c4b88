/*
 * Drives the account take-over screen against the sandbox: an id and a token are typed, OK is
 * tapped, and the popup, the saved ids and the next screen are checked. The fixture first saves
 * another account, so that a test can tell replaced ids from kept ones. openTakeOver puts up the
 * screen, takeOver carries one exchange as far as its popup, and the popup's button leads on to
 * the login or back to the screen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/PopupLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/Tutorial/AccountTransferLayer.h"
#include "Classes/Tutorial/TutorialInputNameLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/core/TransitionFade.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/TreeDump.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;

// The take-over of the sandbox's returning player, typed into the screen as a person would.
class AccountTransferLayerTest : public SandboxScreenFixture {
protected:
    AccountTransferLayerTest() : returning(world.world().returningPlayer()) {
        for (const char* sound : {"se/se_yes.mp3", "se/se_no.mp3"}) kivtest::writeFile(harness.resourcePath(), sound, "s");
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        // The saved account that a take-over replaces; the refusal test expects exactly these two
        // values to survive.
        settings->setUserId(5);
        settings->setAccountId("earlier-account");
    }

    // Steps once so that the transition is under way before the shown screen is asked for. The
    // cast gives null when another screen stands there, which the callers assert on.
    AccountTransferLayer* openTakeOver() {
        kiv::transitionTo(LayoutNames::AccountTransferLayer);
        testing::step();
        return dynamic_cast<AccountTransferLayer*>(shownScreen());
    }

    // Types both values and presses OK; the popup that the answer brings, once it stands.
    PopupLayer* takeOver(AccountTransferLayer* screen, const std::string& userId, const std::string& token) {
        EXPECT_TRUE(testing::typeInto(screen->getUserIdBox(), userId, true));
        EXPECT_TRUE(testing::typeInto(screen->getTokenBox(), token, true));
        EXPECT_TRUE(testing::tap(testing::findByMember(screen, "okButton")));
        // Checked before any further frame runs: the request has just left, so the indicator
        // stands and input is off until the answer.
        EXPECT_NE(screen->getActivityIndicator(), nullptr);
        EXPECT_FALSE(inputEnabled());
        PopupLayer* popup = nullptr;
        // The condition also stores what it finds. If no popup ever comes, the last lookup leaves
        // null, and the calling test reports it.
        settle([&] { return (popup = dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagDefault))) != nullptr; });
        testing::runFor(0.3f);
        return popup;
    }

    // ASSERT_TRUE needs a void function. A failed tap ends only this helper; the calling test goes
    // on.
    static void closePopup(PopupLayer* popup) {
        ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
        testing::runFor(0.3f);
    }

    const sandbox::PlayerRecord& returning;
};

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit. Text without digits gives 0, and so does a number too large for int: 2147483647 passes,
// 2147483648 is 0, neither clamped nor wrapped. Leading zeros do not mean octal, as "  0042x1" is
// 42 and not 34.
TEST_F(AccountTransferLayerTest, TheTypedUserIdIsReadAsADecimalNumber) {
    struct Case {
        const char* text;
        int userId;
    };
    const std::vector<Case> cases = {
        {"12ab", 12}, {"", 0}, {" -5", -5}, {"99999999999", 0}, {"+7", 7}, {"abc", 0},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", 0}, {"  0042x1", 42},
    };
    for (const Case& c : cases) EXPECT_EQ(AccountTransferLayer::userIdFromText(c.text), c.userId) << '"' << c.text << '"';
}

TEST_F(AccountTransferLayerTest, ASuccessfulTakeOverReplacesTheSavedIdsThenLogsInWithThem) {
    AccountTransferLayer* screen = openTakeOver();
    ASSERT_NE(screen, nullptr);
    // Some assertions are only logged, so the log is searched for one raised while the screen
    // opened.
    EXPECT_FALSE(testing::logs().contains("Assert failed"));
    EXPECT_EQ(screen->getUserIdBox()->getInputMode(), engine::EditBox::InputMode::NUMERIC);
    EXPECT_EQ(screen->getTokenBox()->getInputMode(), engine::EditBox::InputMode::SINGLE_LINE);

    // Letters after the digits are not part of the id.
    PopupLayer* popup = takeOver(screen, std::to_string(returning.userId) + "xy", returning.inquiryToken);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
    EXPECT_NE(testing::findByText(popup, AccountTransferLayer::kSuccessBody), nullptr);
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    EXPECT_EQ(settings->getUserId(), returning.userId);
    EXPECT_EQ(settings->getAccountId(), returning.accountId);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);

    // Looked at frame by frame: the login may answer within the few frames of a fixed wait.
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
    EXPECT_TRUE(settle([] { return shows<LoginLayer>(); })) << testing::dumpTree();
    // Two waits in a row: the login must first appear and then give way. The second alone would
    // pass at once, while the take-over screen still stands.
    ASSERT_TRUE(settle([] { return !shows<LoginLayer>(); }));
    // The token and the account's ids never reach the log.
    ASSERT_FALSE(returning.sessionId.empty());
    // Each search must miss. The session id is asserted non-empty first because an empty string is
    // found at position 0 of any line, which would fail the check whatever was logged.
    for (const auto& line : testing::logs().lines()) {
        EXPECT_EQ(line.text.find(returning.inquiryToken), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(returning.accountId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(returning.sessionId), std::string::npos) << line.text;
    }
}

TEST_F(AccountTransferLayerTest, ARefusalSaysWhyAndKeepsTheSavedIdsAndTheTypedValues) {
    struct Case {
        const char* name;
        std::string userId;
        std::string token;
        // Unset where the typed values alone cause the refusal; otherwise the transfer path is
        // switched to this failure before the screen opens.
        std::optional<StatusSwitch::Failure> failure;
        const char* body;
    };
    const std::string id = std::to_string(returning.userId);
    const std::vector<Case> cases = {
        {"wrong token", id, "not-the-token", std::nullopt, "ユーザーIDと引き継ぎIDの組み合わせが不正です"},
        {"empty id", "", returning.inquiryToken, std::nullopt, "ユーザーIDと引き継ぎIDの組み合わせが不正です"},
        {"another refusal", id, returning.inquiryToken, StatusSwitch::statusBody(-9), "アカウントの引き継ぎに失敗しました"},
        {"an HTTP error", id, returning.inquiryToken, StatusSwitch::status(500), "アカウントの引き継ぎに失敗しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failure) world.statusSwitch().set("/inquiry_token/transfer", *c.failure);
        AccountTransferLayer* screen = openTakeOver();
        ASSERT_NE(screen, nullptr);
        PopupLayer* popup = takeOver(screen, c.userId, c.token);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_NE(testing::findByText(popup, AccountTransferLayer::kErrorTitle), nullptr);
        EXPECT_NE(testing::findByText(popup, c.body), nullptr);
        EXPECT_EQ(screen->getPendingRequest(), nullptr);
        closePopup(popup);
        // It must be the same object, so the boxes read below are the ones typed into and not
        // those of a fresh screen.
        EXPECT_EQ(shownScreen(), screen);
        EXPECT_EQ(screen->getUserIdBox()->getText(), c.userId);
        EXPECT_EQ(screen->getTokenBox()->getText(), c.token);
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getUserId(), 5);
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getAccountId(), "earlier-account");
        // Keeps a switched failure from answering in the next case.
        world.statusSwitch().clearAll();
    }
}

// Only the popup of the first take-over is asserted, not its text; the 30-day refusal of the
// second shows that the first was recorded.
TEST_F(AccountTransferLayerTest, TheSameAccountAgainWithin30DaysIsRefused) {
    AccountTransferLayer* screen = openTakeOver();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(takeOver(screen, std::to_string(returning.userId), returning.inquiryToken), nullptr);
    screen = openTakeOver();
    ASSERT_NE(screen, nullptr);
    PopupLayer* popup = takeOver(screen, std::to_string(returning.userId), returning.inquiryToken);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(testing::findByText(popup, "アカウントの引き継ぎは30日間に1度しか行えません"), nullptr);
}

TEST_F(AccountTransferLayerTest, CancelGoesBackToTheNameEntryAndTheNameEntryLinksHere) {
    TutorialManager::startTutorial();
    testing::runFor(0.4f);
    auto* nameEntry = dynamic_cast<TutorialInputNameLayer*>(shownScreen());
    ASSERT_NE(nameEntry, nullptr);
    ASSERT_TRUE(testing::tap(testing::findByName(nameEntry, "dataTransferItem")));
    testing::step();
    AccountTransferLayer* screen = dynamic_cast<AccountTransferLayer*>(shownScreen());
    ASSERT_NE(screen, nullptr) << testing::dumpTree();

    ASSERT_TRUE(testing::tap(testing::findByMember(screen, "cancelButton")));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 1u);
    testing::step();
    // One step after the tap the fade must be the running scene. The next 0.3 seconds let it
    // finish, so that the name entry itself is the shown screen.
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
    testing::runFor(0.3f);
    EXPECT_NE(dynamic_cast<TutorialInputNameLayer*>(shownScreen()), nullptr) << testing::dumpTree();
}

}  // namespace
