/*
 * Drives the refill prompt through its two panels and checks what it sends, shows and reports.
 * Stones and stamina are first set on the client and the server, then the prompt is added over the
 * menu with a recording delegate. Its first OK leads to a confirmation or reports the shop, and
 * the second sends the request to /stamina/recover. The answer comes back as a popup added to the
 * prompt, and the delegate hears the outcome once that popup's button is tapped. Panel timelines
 * block input, so the clock must be run between presses.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayerDelegate.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "engine/platform/Clock.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/UnitScreensFixture.h"
#include "tests/support/MemberText.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// Records what the prompt reports and removes it where an opener does.
struct RecordingOpener : DungeonStaminaInfoLayerDelegate {
    // Success is the one report that leaves the prompt in place; the other three take it off its
    // parent.
    void onCancelled(DungeonStaminaInfoLayer* prompt) override { report("cancelled", prompt, true); }
    void onTransitionToShop(DungeonStaminaInfoLayer* prompt) override { report("shop", prompt, true); }
    void onStaminaRecoverSuccess(DungeonStaminaInfoLayer* prompt) override { report("success", prompt, false); }
    void onStaminaRecoverFailed(DungeonStaminaInfoLayer* prompt) override { report("failed", prompt, true); }

    void report(const char* what, DungeonStaminaInfoLayer* prompt, bool remove) {
        // Recorded before the removal, which may free the prompt when nobody else holds it. Tests
        // that look at the prompt afterwards retain it first.
        calls.emplace_back(what);
        if (remove) prompt->removeFromParent();
    }
    std::vector<std::string> calls;
};

// The stamina refill prompt over the units menu, as the returning player, against the in-process
// sandbox over HTTPS, on the manual clock and with real taps.
class DungeonStaminaInfoLayerTest : public UnitScreensFixture {
protected:
    // Long enough for one panel change to finish. Input is off until then, so a press made sooner
    // would not count.
    static constexpr float kTimelineSeconds = 0.25f;

    void SetUp() override {
        signInAsReturningPlayer();
        // The units menu has to be up first, because openPrompt adds the prompt to whatever screen
        // is shown.
        ASSERT_NE(open(LayoutNames::MonsterMenuLayer), nullptr);
        emptyStamina();
    }

    // The stones as the client and the server count them.
    void setStones(int client, int server) {
        player()->setVirtualCurrency(client);
        returning().freeVc = server;
        returning().paidVc = 0;
    }
    void emptyStamina() {
        returning().staminaValue = 0;
        // The time is moved along with the value, so that the zero is dated now and not at some
        // earlier moment on the clock.
        returning().staminaUpdatedAt = engine::clock::nowUnixSeconds();
    }
    void fillStamina() { returning().staminaValue = returning().staminaMax; }

    // The prompt added over the shown screen as an opener adds it.
    DungeonStaminaInfoLayer* openPrompt() {
        auto* prompt = dynamic_cast<DungeonStaminaInfoLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonStaminaInfoLayer));
        if (prompt == nullptr) return nullptr;
        // The delegate is set before the prompt joins the tree, so it is there for the first tap.
        // The high z order puts the prompt above the screen's own children.
        prompt->setDelegate(&opener);
        shownScreen()->addChild(prompt, 10000);
        testing::step();
        return prompt;
    }

    // Layout members are tried first and node names second; null means that neither matched.
    static engine::Node* node(engine::Node* root, const std::string& name) {
        engine::Node* found = testing::findByMember(root, name);
        return found != nullptr ? found : testing::findByName(root, name);
    }
    // Taps the centre of the named node; false when it is not on screen.
    static bool press(engine::Node* root, const std::string& name) {
        // A node's visible flag says nothing about its ancestors, so the whole chain up to the
        // root is checked. A button inside a hidden panel therefore gives false and no tap is
        // sent, which lets tests use a false result as proof that a button cannot be reached.
        engine::Node* button = node(root, name);
        if (button == nullptr || !button->isRunning()) return false;
        for (engine::Node* up = button; up != nullptr; up = up->getParent()) {
            if (!up->isVisible()) return false;
        }
        testing::tap(centre(button));
        testing::step();
        return true;
    }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* found = node(root, member);
        // Looks one level up as well, because a panel is hidden through the node that holds its
        // buttons.
        return found != nullptr && found->isVisible() && found->getParent()->isVisible();
    }
    static bool confirmationShown(engine::Node* prompt) { return visible(prompt, "confirmOkButton"); }

    // Confirms the refill and waits for the popup of its answer, which is returned.
    PopupLayer* refill(DungeonStaminaInfoLayer* prompt) {
        // The timeline has to finish between the two presses, or the confirmation button could not
        // take the second. EXPECT is used because a fatal assertion cannot stand in a function
        // that returns a value; a missing popup comes back as null for the caller to assert on.
        EXPECT_TRUE(press(prompt, "okButton"));
        testing::runFor(kTimelineSeconds);
        EXPECT_TRUE(press(prompt, "confirmOkButton"));
        PopupLayer* popup = nullptr;
        pumpFrames([&] { return (popup = answerPopup(prompt)) != nullptr; });
        return popup;
    }
    // Server answers and connection errors use different tags, so both are tried. Null while
    // neither is there makes this usable as a wait condition.
    static PopupLayer* answerPopup(engine::Node* prompt) {
        for (int tag : {QVLayer::kPopupTagDefault, QVLayer::kPopupTagConnectionError}) {
            if (auto* popup = dynamic_cast<PopupLayer*>(prompt->getChildByTag(tag))) return popup;
        }
        return nullptr;
    }
    static void closePopup(PopupLayer* popup) {
        // The first wait lets the popup finish appearing so that its button takes the tap; the
        // second lets it close and the outcome reach the delegate.
        testing::runFor(0.3f);
        ASSERT_TRUE(tapMember(popup, "button"));
        testing::runFor(0.3f);
    }

    // Calls add up over all the prompts of one test, so tests that loop over cases clear them
    // first.
    RecordingOpener opener;
};

TEST_F(DungeonStaminaInfoLayerTest, WithThreeStonesTheLineReadsThreeToNoneAndTheConfirmedRefillFillsTheStamina) {
    // A refill costs three stones, so three is the smallest count that gets past the first panel,
    // and the line reads 3 → 0.
    setStones(3, 3);
    DungeonStaminaInfoLayer* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(visible(prompt, "popupVCLabelNode"));
    EXPECT_EQ(text(prompt, "popupVCLabel"), "3 → 0");
    EXPECT_EQ(text(prompt, "confirmVCLabel"), "3 → 0");
    EXPECT_FALSE(confirmationShown(prompt));

    ASSERT_TRUE(press(prompt, "okButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_FALSE(inputEnabled()) << "while ConfirmIn plays";
    testing::runFor(kTimelineSeconds);
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(confirmationShown(prompt));
    EXPECT_FALSE(visible(prompt, "okButton"));

    // The answer is held back for longer than the 0.25 second timeline. Otherwise it could arrive
    // before ConfirmOut ends, and the state in between could not be observed.
    world.statusSwitch().set("/stamina/recover", StatusSwitch::slow(0.5));
    ASSERT_TRUE(press(prompt, "confirmOkButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 2u);
    EXPECT_NE(prompt->getActivityIndicator(), nullptr);
    EXPECT_FALSE(inputEnabled());
    // The end of ConfirmOut turns input on while the refill is out; the prompt still takes
    // every touch and shows no button.
    testing::runFor(kTimelineSeconds);
    EXPECT_TRUE(inputEnabled());
    EXPECT_FALSE(confirmationShown(prompt));
    EXPECT_FALSE(press(prompt, "okButton"));
    // A stray touch while the request is out. The single request counted below shows that it did
    // not send a second one.
    testing::tap(engine::Vec2(320, 480));
    testing::step();

    PopupLayer* popup = nullptr;
    ASSERT_TRUE(pumpFrames([&] { return (popup = answerPopup(prompt)) != nullptr; }));
    EXPECT_EQ(popup->getTag(), QVLayer::kPopupTagDefault);
    EXPECT_NE(testing::findByText(popup, "スタミナ回復"), nullptr);
    EXPECT_NE(testing::findByText(popup, "スタミナが全回復しました。"), nullptr);
    EXPECT_EQ(prompt->getActivityIndicator(), nullptr);
    EXPECT_EQ(requestsTo("/stamina/recover").size(), 1u);
    EXPECT_EQ(returning().vc(), 0);
    EXPECT_EQ(player()->getVirtualCurrency(), 0);
    EXPECT_EQ(player()->getStamina(), player()->getStaminaMax());
    // The popup is up but not yet closed, and nothing has been reported so far: the report waits
    // for the button.
    EXPECT_TRUE(opener.calls.empty());

    closePopup(popup);
    EXPECT_EQ(opener.calls, std::vector<std::string>{"success"});
    // After a refill the prompt stays until the opener moves on.
    EXPECT_EQ(prompt->getParent(), shownScreen());
}

TEST_F(DungeonStaminaInfoLayerTest, WithTwoStonesThereIsNoStoneLineAndOkReportsTheWayToTheShop) {
    // One stone short of the price on both sides, so OK skips the confirmation and reports the
    // shop at once.
    setStones(2, 2);
    DungeonStaminaInfoLayer* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(visible(prompt, "popupVCLabelNode"));
    ASSERT_TRUE(press(prompt, "okButton"));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_EQ(opener.calls, std::vector<std::string>{"shop"});
    EXPECT_TRUE(inputEnabled());
    // A full timeline is run so that a late second report, or a request sent after all, would show
    // up.
    testing::runFor(kTimelineSeconds);
    EXPECT_EQ(opener.calls.size(), 1u);
    EXPECT_TRUE(requestsTo("/stamina/recover").empty());
}

TEST_F(DungeonStaminaInfoLayerTest, EachCancelReportsOnceItsTimelineHasFinished) {
    setStones(5, 5);
    struct Case {
        const char* what;
        // The last tap is the cancel under test; the ones before it only lead to its panel.
        std::vector<std::string> taps;
    };
    const std::vector<Case> cases = {
        {"first panel", {"laterButton"}},
        {"confirmation", {"okButton", "confirmCancelButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opener.calls.clear();
        DungeonStaminaInfoLayer* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        // The opener removes the prompt when it is cancelled, so it is held here to keep getParent
        // valid until the release below.
        prompt->retain();
        // Runs for every tap but the last: not at all for the first panel, once for the
        // confirmation. Adding to i, instead of subtracting from the unsigned size, keeps an empty
        // list from wrapping round.
        for (std::size_t i = 0; i + 1 < c.taps.size(); ++i) {
            ASSERT_TRUE(press(prompt, c.taps[i]));
            testing::runFor(kTimelineSeconds);
        }
        const std::size_t noes = kivtest::soundsPlayed("se/se_no.mp3");
        ASSERT_TRUE(press(prompt, c.taps.back()));
        EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), noes + 1);
        EXPECT_FALSE(inputEnabled());
        // 0.1 and 0.15 seconds together make the 0.25 of the timeline, so the report is shown to
        // be absent partway through and present at its end.
        testing::runFor(0.1f);
        EXPECT_TRUE(opener.calls.empty()) << "before the timeline's end";
        testing::runFor(0.15f);
        EXPECT_EQ(opener.calls, std::vector<std::string>{"cancelled"});
        EXPECT_TRUE(inputEnabled());
        EXPECT_EQ(prompt->getParent(), nullptr);
        prompt->release();
    }
    EXPECT_TRUE(requestsTo("/stamina/recover").empty());
}

TEST_F(DungeonStaminaInfoLayerTest, TheAnswerIsToldInAPopupWhoseButtonReportsSuccessOnlyForARefill) {
    struct Case {
        const char* what;
        // The client is given three stones in every case, so the prompt lets the refill through
        // even where the server holds two and refuses.
        int serverStones;
        bool full;
        std::optional<StatusSwitch::Failure> failure;
        int tag;
        const char* body;
        const char* outcome;
    };
    const std::vector<Case> cases = {
        {"refilled", 3, false, std::nullopt, QVLayer::kPopupTagDefault, "スタミナが全回復しました。", "success"},
        {"-3: already full", 3, true, std::nullopt, QVLayer::kPopupTagDefault, "すでに体力が満タンです。", "failed"},
        {"-2: the server counts two stones", 2, false, std::nullopt, QVLayer::kPopupTagDefault,
         "レアストーンが足りません。", "failed"},
        {"status 0", 3, false, StatusSwitch::statusBody(0), QVLayer::kPopupTagConnectionError, "コード：200-0", "failed"},
        {"HTTP 500", 3, false, StatusSwitch::status(500), QVLayer::kPopupTagConnectionError, "コード：500-", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opener.calls.clear();
        // A failure set for one case would otherwise also answer the next.
        world.statusSwitch().clearAll();
        if (c.failure) world.statusSwitch().set("/stamina/recover", *c.failure);
        setStones(3, c.serverStones);
        // The stamina is set on every pass because the refilled case leaves it full, which would
        // turn the later answers into the already full one.
        if (c.full) {
            fillStamina();
        } else {
            emptyStamina();
        }
        DungeonStaminaInfoLayer* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        // Held, so that it can still be asked for its parent once the opener has removed it.
        prompt->retain();
        PopupLayer* popup = refill(prompt);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_EQ(popup->getTag(), c.tag);
        bool bodyShown = false;
        // The text is looked for as a part of any node in the popup. That lets "コード：500-" match
        // whatever follows the dash.
        for (engine::Node* shown : testing::allNodes(popup)) {
            bodyShown = bodyShown || shown->getTestText().find(c.body) != std::string::npos;
        }
        EXPECT_TRUE(bodyShown) << testing::dumpTree();
        EXPECT_EQ(prompt->getActivityIndicator(), nullptr);
        EXPECT_TRUE(opener.calls.empty());
        closePopup(popup);
        EXPECT_EQ(opener.calls, std::vector<std::string>{c.outcome});
        EXPECT_TRUE(inputEnabled());
        // After a success the opener has left the prompt in the tree, so it is taken off here
        // before the next case adds its own. In the failed cases it has already gone.
        if (prompt->getParent() != nullptr) prompt->removeFromParent();
        prompt->release();
    }
}

TEST_F(DungeonStaminaInfoLayerTest, TouchesMeantForTheScreenBelowAreSwallowed) {
    setStones(3, 3);
    DungeonStaminaInfoLayer* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    engine::Node* below = testing::findByName(shownScreen(), "boxMenuButton");
    ASSERT_NE(below, nullptr);
    // The tap is aimed at a real button of the menu, under the prompt. Half a second leaves time
    // for a screen change, and the absent sound shows that the button was not pressed at all.
    testing::tap(centre(below));
    testing::runFor(0.5f);
    EXPECT_NE(dynamic_cast<MonsterMenuLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 0u);
    EXPECT_TRUE(opener.calls.empty());

    // Once the prompt has gone, the same tap reaches the screen.
    prompt->removeFromParent();
    // The same point now plays the sound once, which shows that the first tap was on target and
    // that it was the prompt that held it back.
    testing::tap(centre(below));
    testing::step();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), 1u);
}

}  // namespace
