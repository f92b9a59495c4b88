/*
 * Drives a chat bar through simulated frames and taps and reads the outcome off the node tree.
 * Messages enter ChatManager through receive, showBar then builds the bar and puts it in the
 * scene, and the small helpers find its parts by member name. The turn of the headlines is kept in
 * the static ChatBar::_messageIndex, which outlives a bar, so the fixture zeroes it before and
 * after a test. A test that expects a headline at once must receive its messages before it calls
 * showBar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/BadgeNode.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/ChatManager.h"
#include "Classes/KivScene.h"
#include "engine/core/LayerColor.h"
#include "engine/json/Json.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Seams.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;

constexpr long long kNewYear = 1704067200;  // 2024-01-01 00:00:00 UTC
// Height of the bar when fully open, 836; closed it sits at 0.
constexpr float kOpenY = 1136 - 300;

class ChatBarTest : public kivtest::ScreenFixture {
protected:
    // The click sound and the chat window's layout have to be on disk before a test taps the
    // toggle. The root's name in the layout is what the toggle test later searches for.
    ChatBarTest() {
        ChatBar::_messageIndex = 0;
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        kivtest::writeFile(harness.resourcePath(), "ccb/Chat/ChatLayer.layout",
                           R"({"format": 1, "root": {"class": "Node", "name": "Chat/ChatLayer"}})");
    }
    ~ChatBarTest() override { ChatBar::_messageIndex = 0; }

    // A message of the guild chat, as the chat server sends one.
    static void receive(const std::string& uuid, const std::string& name, const std::string& body, long long time) {
        // The strings are pasted into the JSON unescaped, so a name or body must not hold quotes
        // or backslashes.
        ChatManager::getInstance()->updateMessage(engine::json::parseDictionary(
            R"({"uuid": ")" + uuid + R"(", "user_id": 5, "user_name": ")" + name + R"(", "body": ")" + body +
            R"(", "timestamp": )" + std::to_string(time) + "}"));
    }

    // Gives null when the built node is not a ChatBar, so callers assert on the result before they
    // use it.
    ChatBar* showBar() {
        auto* bar = dynamic_cast<ChatBar*>(kiv::createNodeFromCCB("ChatBar"));
        if (bar != nullptr) scene->addChild(bar);
        return bar;
    }
    static engine::Node* placeHolder(ChatBar* bar) { return testing::findByMember(bar, "headlinePlaceHolder"); }
    // The text of the headline added last, "" when there is none.
    static std::string newestHeadline(ChatBar* bar) {
        const auto& children = placeHolder(bar)->getChildren();
        if (children.empty()) return "";
        // While one headline fades out and the next fades in there are two children; the last is
        // the newer. The cast relies on the place holder having nothing but labels in it.
        return static_cast<engine::Label*>(children.back())->getString();
    }
    static engine::MenuItem* toggle(ChatBar* bar) {
        return dynamic_cast<engine::MenuItem*>(testing::findByMember(bar, "toggleButton"));
    }
    static float barY(ChatBar* bar) { return testing::findByMember(bar, "bar")->getPositionY(); }
};

TEST_F(ChatBarTest, EveryTwoSecondsAHeadlineShowsOneOfTheNewestMessagesInTurn) {
    receive("m1", "Aki", "first", kNewYear);
    receive("m2", "Bram", "second", kNewYear + 60);
    receive("m3", "Chiyo", "third", kNewYear + 120);
    // Newest first: third (0), second (1), first (2).
    ChatBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> bodies;
    // The full-width colon takes three bytes in UTF-8, hence the + 3. Searching from the end
    // allows a colon in the name, but a body that contains one would be cut short.
    auto bodyOf = [](const std::string& headline) { return headline.substr(headline.rfind("：") + 3); };
    bodies.push_back(bodyOf(newestHeadline(bar)));
    for (int i = 0; i < 7; ++i) {
        testing::runFor(ChatBar::kHeadlineInterval);
        bodies.push_back(bodyOf(newestHeadline(bar)));
    }
    // As positions this is 0, 1, 2, 0, 1, 0, 1, 2: the second round turns back after two messages,
    // so the order is not a plain count modulo three.
    const std::vector<std::string> expected = {"third", "second", "first", "third", "second",
                                               "third", "second", "first"};
    EXPECT_EQ(bodies, expected);
}

TEST_F(ChatBarTest, AHeadlineReadsTheLocalTimeTheNameAndTheBodyAndFadesAwayAfterItsTurn) {
    // Five hours behind UTC, 00:05 on 1 January becomes 19:05 on 12/31, so a headline that ignored
    // the offset would show another day.
    testing::setUtcOffset(-5 * 3600);
    receive("m1", "Aki", "see you at the raid", kNewYear + 5 * 60);
    ChatBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(placeHolder(bar)->getChildrenCount(), 1u);
    auto* headline = static_cast<engine::Label*>(placeHolder(bar)->getChildren().front());
    EXPECT_EQ(headline->getString(), "12/31 19:05 Aki：see you at the raid");
    EXPECT_EQ(headline->getOpacity(), 0);
    EXPECT_EQ(headline->getContentSize(), placeHolder(bar)->getContentSize());
    testing::runFor(0.25f);
    EXPECT_EQ(headline->getOpacity(), 255);
    testing::runFor(1.8f);  // 2.05 s: the next headline has started, the first is fading out
    EXPECT_EQ(placeHolder(bar)->getChildrenCount(), 2u);
    testing::runFor(0.2f);  // 2.25 s
    // The first label has left the tree by now, so the headline pointer must not be read from here
    // on.
    EXPECT_EQ(placeHolder(bar)->getChildrenCount(), 1u);
}

TEST_F(ChatBarTest, WithoutMessagesThereIsNoHeadlineAndTheBadgesStayHidden) {
    ChatBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    // Long enough for two turns of two seconds, so a timer that advanced the index without
    // messages would be noticed.
    testing::runFor(4.1f);
    EXPECT_EQ(placeHolder(bar)->getChildrenCount(), 0u);
    EXPECT_EQ(ChatBar::_messageIndex, 0);
    for (const char* badge : {"newBadge", "newScoutBadge"}) {
        EXPECT_FALSE(testing::findByMember(bar, badge)->isVisible()) << badge;
    }
}

TEST_F(ChatBarTest, TheToggleSlidesTheBarUpAndOpensTheWindowOnceThenClosesIt) {
    ChatBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getBackdrop()->getScaleY(), 0);
    ASSERT_TRUE(testing::tap(toggle(bar)));
    // One frame is enough to start the slide, but not to finish it: the window is already loaded
    // and attached, yet still hidden.
    testing::step();
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_FALSE(toggle(bar)->isEnabled());  // off while sliding
    engine::Node* window = bar->getChatLayer();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(testing::findByName(bar, "Chat/ChatLayer"), window);
    EXPECT_FALSE(window->isVisible());
    testing::runFor(0.25f);
    EXPECT_TRUE(toggle(bar)->isEnabled());
    EXPECT_FLOAT_EQ(barY(bar), kOpenY);
    EXPECT_FLOAT_EQ(bar->getBackdrop()->getScaleY(), 1);
    EXPECT_TRUE(window->isVisible());

    ASSERT_TRUE(testing::tap(toggle(bar)));
    testing::step();
    // Closing hides the window at the start of the slide, while opening shows it only by the end.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(toggle(bar)->isEnabled());
    testing::runFor(0.25f);
    EXPECT_FLOAT_EQ(barY(bar), 0);
    EXPECT_FLOAT_EQ(bar->getBackdrop()->getScaleY(), 0);
    EXPECT_TRUE(toggle(bar)->isEnabled());

    ASSERT_TRUE(testing::tap(toggle(bar)));
    testing::runFor(0.25f);
    EXPECT_EQ(bar->getChatLayer(), window);  // read only once
    EXPECT_EQ(testing::findByMember(bar, "chatHolder")->getChildrenCount(), 2u);  // backdrop and window
}

TEST_F(ChatBarTest, ADisabledToggleIgnoresTapsButOpenChatStillOpensAndSwitchesItBackOn) {
    ChatBar* bar = showBar();
    ASSERT_NE(bar, nullptr);
    bar->setEnableChatBar(false);
    // The result of the tap is left unchecked; what counts is that the bar has not moved and no
    // window was loaded.
    testing::tap(toggle(bar));
    testing::runFor(0.25f);
    EXPECT_FLOAT_EQ(barY(bar), 0);
    EXPECT_EQ(bar->getChatLayer(), nullptr);

    bar->openChat();
    testing::runFor(0.25f);
    EXPECT_FLOAT_EQ(barY(bar), kOpenY);
    EXPECT_NE(bar->getChatLayer(), nullptr);
    // The finished slide enables the toggle even though setEnableChatBar(false) was the last word
    // on it.
    EXPECT_TRUE(toggle(bar)->isEnabled());
}

}  // namespace
