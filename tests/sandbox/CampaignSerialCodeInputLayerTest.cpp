/*
 * Plays through the present-code screen by typing and tapping, and checks what the player sees,
 * what was sent and what the server credited. Each test starts signed in with the screen open.
 * Most go through send, which types a code, taps OK, waits for the activity indicator to go away
 * and returns the text under the box, where empty text means the code was accepted. Forced
 * failures come from the world's status switch, keyed by endpoint.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/Campaign/CampaignSerialCodeInputLayer.h"
#include "Classes/Campaign/CampaignSerialCodeInputPopup.h"
#include "Classes/ConnectionErrorLayer.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// The present-code screen as the returning player sees it, against the in-process sandbox over
// HTTPS, on the manual clock and with real taps and typing.
class CampaignSerialCodeInputLayerTest : public UnitScreensFixture {
protected:
    // Time allowed for the result popup to finish appearing before its button is tapped.
    static constexpr float kTimelineSeconds = 0.25f;

    void SetUp() override {
        signInAsReturningPlayer();
        // The cast gives null if another screen came up, and the tree dump then shows which one.
        screen = dynamic_cast<CampaignSerialCodeInputLayer*>(open(LayoutNames::CampaignSerialCodeInputLayer));
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        panel = screen->getInputPopup();
        ASSERT_NE(panel, nullptr);
    }

    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    engine::ControlButton* okButton() const {
        return dynamic_cast<engine::ControlButton*>(testing::findByMember(panel, "okButton"));
    }
    // Replaces the box's text by typing, as the player would.
    void type(const std::string& code) {
        // Cleared first, so that a code left from an earlier case does not mix with the new one.
        panel->getEditBox()->setText("");
        ASSERT_TRUE(testing::typeInto(panel->getEditBox(), code, true));
    }
    // Types the code, presses OK and waits for the answer; the refusal's text under the box.
    std::string send(const std::string& code) {
        type(code);
        EXPECT_TRUE(press(panel, "okButton"));
        // The indicator marks a request under way: it must be there right after the tap, and its
        // removal is the sign that the answer has been handled. Input is locked for the same span.
        EXPECT_NE(panel->getActivityIndicator(), nullptr);
        EXPECT_FALSE(inputEnabled()) << "while the code is out";
        EXPECT_TRUE(pumpFrames([this] { return panel->getActivityIndicator() == nullptr; }));
        EXPECT_TRUE(inputEnabled());
        return text(panel, "errorLabel");
    }
    std::string lastCodeSent() {
        const auto bodies = requestsTo("/serial_code/receive_rewords");
        // The placeholder differs from all codes the tests type, so a request that never went out
        // fails the comparison instead of crashing on an empty list.
        return bodies.empty() ? "<none>" : bodies.back()->stringValue("serial_code");
    }

    CampaignSerialCodeInputLayer* screen = nullptr;
    CampaignSerialCodeInputPopup* panel = nullptr;
};

TEST_F(CampaignSerialCodeInputLayerTest, OkWaitsForACharacterAndItsPictureFollowsTheButtonsState) {
    EXPECT_EQ(text(testing::findByMember(screen, "titleHeader"), "titleLabel"), "プレゼントコード入力");
    auto* bottom = dynamic_cast<MainMenuLayer*>(testing::findByMember(screen, "mainMenu"));
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->getSelectedMenu(), MainMenuLayer::Home);
    EXPECT_TRUE(bottom->isSelectedMenuEnabled());
    EXPECT_FALSE(screen->getResultPopup()->isVisible());
    EXPECT_EQ(text(screen->getResultPopup(), "titleLabel"), "プレゼントコードを確認しました");

    auto* picture = dynamic_cast<engine::Sprite*>(testing::findByMember(panel, "okButtonSprite"));
    ASSERT_NE(picture, nullptr);
    // Reads the texture the button itself holds for a state, so the separate picture is compared
    // with the button and not with a file name.
    const auto pictureFor = [this](engine::Control::State state) {
        return okButton()->getBackgroundSpriteForState(state)->getSprite()->getTexture();
    };
    EXPECT_FALSE(okButton()->isEnabled());
    EXPECT_EQ(picture->getTexture(), pictureFor(engine::Control::State::DISABLED));
    // An empty input cannot be sent.
    ASSERT_TRUE(press(panel, "okButton"));
    // The tap lands on a disabled button. The half second gives a request sent by mistake time to
    // show up.
    testing::runFor(0.5f);
    EXPECT_TRUE(requestsTo("/serial_code/receive_rewords").empty());

    ASSERT_TRUE(testing::typeInto(panel->getEditBox(), "S", false));
    EXPECT_TRUE(okButton()->isEnabled());
    EXPECT_EQ(picture->getTexture(), pictureFor(engine::Control::State::NORMAL));
    // If both states shared one texture, the two picture checks above would pass without proving
    // anything.
    EXPECT_NE(pictureFor(engine::Control::State::NORMAL), pictureFor(engine::Control::State::DISABLED));
}

TEST_F(CampaignSerialCodeInputLayerTest, EachRefusalIsToldUnderTheBoxAndTheCodeGoesAsTyped) {
    struct Case {
        const char* what;
        std::string code;
        std::optional<StatusSwitch::Failure> failure;
        const char* told;
    };
    // The cases run in order on one screen. The redeemed one must be last, because it uses up
    // SPRING-ALPHA; its success also shows that the two forced failures before it did not. The
    // spaced and over-long codes check that the input is neither trimmed nor cut.
    const std::vector<Case> cases = {
        {"unknown", "NO-SUCH-CODE", std::nullopt, "プレゼントコードに誤りがあります"},
        {"spaced", " SPRING ALPHA ", std::nullopt, "プレゼントコードに誤りがあります"},
        {"over-long", std::string(300, 'Z'), std::nullopt, "プレゼントコードに誤りがあります"},
        {"expired", "WINTER-2020", std::nullopt, "このプレゼントコードは期限切れです"},
        {"HTTP 500", "SPRING-ALPHA", StatusSwitch::status(500), "エラーが発生しました"},
        {"a success without the user", "SPRING-ALPHA", StatusSwitch::statusBody(1), "エラーが発生しました"},
        {"redeemed", "SPRING-ALPHA", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the failure of the case before, which would otherwise also hit the next one.
        world.statusSwitch().clearAll();
        if (c.failure) world.statusSwitch().set("/serial_code/receive_rewords", *c.failure);
        EXPECT_EQ(send(c.code), c.told);
        EXPECT_EQ(lastCodeSent(), c.code);
        // The popup may show only when there is no refusal text, so exactly one of the two tells
        // the outcome.
        EXPECT_EQ(screen->getResultPopup()->isVisible(), std::string(c.told).empty());
    }
}

TEST_F(CampaignSerialCodeInputLayerTest, ARedeemedCodeListsItsRewardsAndTheirOkLeadsHome) {
    const int stonesBefore = returning().vc();
    EXPECT_EQ(send("SPRING-ALPHA"), "");
    OpenAllResultPopupLayer* result = screen->getResultPopup();
    ASSERT_TRUE(result->isVisible());
    // The two labels are read line by line together: 5 rare stones and 2 units.
    EXPECT_EQ(text(result, "bodyLabel"), "レアストーン\nユニット\n");
    EXPECT_EQ(text(result, "pointsLabel"), "× 5\n× 2\n");
    // The client's own count and the server's record must both rise by 5, without another login in
    // between.
    EXPECT_EQ(player()->getVirtualCurrency(), stonesBefore + 5);
    EXPECT_EQ(returning().vc(), stonesBefore + 5);

    testing::runFor(kTimelineSeconds);
    ASSERT_TRUE(press(result, "okButton"));
    EXPECT_FALSE(inputEnabled()) << "while the outro plays";
    ASSERT_TRUE(waitFor<HomeLayer>()) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());

    // The same code sent twice, then another of its campaign.
    screen = dynamic_cast<CampaignSerialCodeInputLayer*>(open(LayoutNames::CampaignSerialCodeInputLayer));
    ASSERT_NE(screen, nullptr);
    // The earlier panel belonged to the screen that was left, so the pointer has to be taken again
    // before send uses it.
    panel = screen->getInputPopup();
    EXPECT_EQ(text(panel, "errorLabel"), "");
    EXPECT_EQ(panel->getEditBox()->getText(), "");
    EXPECT_EQ(send("SPRING-ALPHA"), "このプレゼントコードは使用済みです");
    EXPECT_EQ(send("SPRING-BETA"), "既に他のプレゼントコードで報酬を受け取っています");
    EXPECT_FALSE(screen->getResultPopup()->isVisible());
    // Neither refusal adds stones: the total is still the first one plus the 5 from the single
    // redemption.
    EXPECT_EQ(returning().vc(), stonesBefore + 5);
}

TEST_F(CampaignSerialCodeInputLayerTest, TheHeadersBackLeadsHomeAfterTheOutro) {
    ASSERT_TRUE(press(screen, "backButton"));
    EXPECT_FALSE(inputEnabled());
    // The tap locks input at once, but this screen stays in place until its outro is over.
    EXPECT_EQ(shown<CampaignSerialCodeInputLayer>(), screen);
    ASSERT_TRUE(waitFor<HomeLayer>()) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
}

TEST_F(CampaignSerialCodeInputLayerTest, ALostConnectionGoesToTheConnectionErrorScreen) {
    world.statusSwitch().set("/serial_code/receive_rewords", StatusSwitch::drop());
    // Types and taps directly instead of calling send, which expects an answer on this panel,
    // while here another screen takes over.
    type("SPRING-ALPHA");
    ASSERT_TRUE(press(panel, "okButton"));
    ASSERT_TRUE(pumpFrames([] { return testing::findAll<ConnectionErrorLayer>().size() == 1; })) << testing::dumpTree();
    // The lock set when the code went out must be released on this path too, or the error screen
    // could not be used.
    EXPECT_TRUE(inputEnabled());
}

}  // namespace
