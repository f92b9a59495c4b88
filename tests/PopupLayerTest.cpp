/*
 * Opens popups in a running scene and drives them with simulated taps and stepped frames, checking
 * when they accept input, when they tell their delegate and when they leave. The usual course is:
 * the popup is added, Intro runs, a button or an outside touch starts Outro, and at its end the
 * delegate gets the popup and a button index just before the popup is removed. Layouts are read
 * when a popup is created, so tests that write their own do so first. The delegate's list of
 * reports and the count of sounds are the record that the checks read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/PopupLayer.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/PopupLayerLoader.h"
#include "engine/base/Create.h"
#include "engine/core/Node.h"
#include "engine/layout/LayerLoader.h"
#include "engine/ui/ControlButton.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/PopupFixture.h"

namespace {

namespace testing = engine::testing;
using engine::Vec2;

constexpr float kTimeline = 0.2f;  // the packaged Intro and Outro
// In the layouts written below, the panel starts at (60, 368) and measures 520 by 400, so it
// reaches up to y 768: 700 lies inside it and 100 beneath it.
const Vec2 kInsidePanel(320, 700);  // on the panel, off the button
const Vec2 kOutsidePanel(320, 100);

struct Report {
    PopupLayer* popup;
    int buttonIndex;
    bool attached;  // still in its parent when told
};

// Keeps every call in order, so that a second report or a missing one shows in the size of the
// list.
struct RecordingDelegate : PopupLayerDelegate {
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override {
        // The parent has to be read during the call, because the popup is taken out of the scene
        // right afterwards.
        reports.push_back({popup, buttonIndex, popup->getParent() != nullptr});
    }
    std::vector<Report> reports;
};

// A popup with a second button, as the popups of other screens are made: its own member and
// handler first, the base's for the rest; its button and an outside touch report 1.
class TwoButtonPopup : public PopupLayer {
public:
    static TwoButtonPopup* create() { return engine::create<TwoButtonPopup>(); }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override {
        // The cast decides the result: a node of another kind leaves closeButton null and returns
        // false. The pointer is stored without a reference of its own.
        if (target == this && memberName == "closeButton") return (closeButton = dynamic_cast<engine::ControlButton*>(node));
        return PopupLayer::onAssignMember(target, memberName, node);
    }
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override {
        // Only this selector is answered here; "onCenterButtonPushed" still goes to the base
        // class, which is how the centre button keeps reporting 0.
        if (target == this && name == "onClosePushed") return [this](engine::Ref*, engine::Control::EventType) { close(); };
        return PopupLayer::onResolveControlSelector(target, name);
    }
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override {
        // The base handles the loaded node first, then the title is hidden, since this popup is
        // never given one.
        PopupLayer::onNodeLoaded(node, loader);
        setTitleVisible(false);
    }
    // Replaces the base behaviour, where an outside touch acts as the centre button and reports 0.
    void closeByOutsideTouch() override { close(); }
    // The layout loader creates the popup without arguments, so the delegate is handed over
    // afterwards, before any button is pushed.
    void reportTo(PopupLayerDelegate* told) { delegate = told; }

    engine::ControlButton* closeButton = nullptr;

private:
    void close() {
        // Pushes during Intro and Outro are dropped; otherwise a second push would start the
        // closing again.
        if (animating) return;
        // The index must be set before the exit starts: without an Outro timeline the delegate is
        // told within that very call.
        buttonIndex = 1;
        playExitAnimation();
    }
};

// Makes the layout's root class "TwoButtonPopup" build this type, so that the root is the target
// for its own members and selectors.
struct TwoButtonPopupLoader : engine::LayerLoader {
    engine::Node* createNode(engine::Node*, engine::LayoutReader*) override { return TwoButtonPopup::create(); }
};

class PopupLayerTest : public kivtest::PopupFixture {
protected:
    PopupLayerTest() { registerLoader("PopupLayer", PopupLayerLoader::loader()); }
    ~PopupLayerTest() override {
        // Stays null in tests that never call show() or whose popup could not be created. The
        // release comes before the base fixture takes down the harness.
        if (popup != nullptr) popup->release();
    }

    // Shown above everything, as the screens add it; kept alive past its removal for the checks.
    PopupLayer* show(PopupLayerDelegate* withDelegate, const std::string& title = "Title", const std::string& body = "Body") {
        popup = PopupLayer::create(withDelegate, title, body);
        // Returned before retain and addChild, so that the caller's ASSERT_NE reports the failure
        // instead of a crash here.
        if (popup == nullptr) return nullptr;
        popup->retain();
        scene->addChild(popup, 2147483647);
        testing::step();
        return popup;
    }
    engine::Node* member(const std::string& name) const { return testing::findByMember(popup, name); }
    bool attached() const { return popup->getParent() == scene; }
    // Counts from the start of the test, so the expected numbers add up over several taps.
    static std::size_t closeSounds() { return kivtest::soundsPlayed("se/se_yes.mp3"); }

    RecordingDelegate delegate;
    PopupLayer* popup = nullptr;
};

TEST_F(PopupLayerTest, AnEmptyTitleHidesTheTitleBarAndTheBodyStays) {
    ASSERT_NE(show(&delegate, "", "Only a body"), nullptr);
    auto* title = dynamic_cast<engine::Label*>(member("titleLabel"));
    auto* body = dynamic_cast<engine::Label*>(member("bodyLabel"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(body, nullptr);
    struct Case {
        std::string title, body;
        bool barVisible;
    };
    const std::vector<Case> cases = {{"", "Only a body", false}, {"Again", "With a title", true}, {"", "", false}};
    bool first = true;
    for (const Case& c : cases) {
        // The first row is what create() was given, so it checks creation itself; the later rows
        // go through setTitleAndBody(). The title alone decides whether the bar shows, and a bar
        // once hidden comes back with a new title.
        if (!first) popup->setTitleAndBody(c.title, c.body);
        first = false;
        EXPECT_EQ(member("titleBar")->isVisible(), c.barVisible) << c.title;
        EXPECT_EQ(title->getString(), c.title);
        EXPECT_EQ(body->getString(), c.body);
    }
}

TEST_F(PopupLayerTest, InputIsIgnoredWhileIntroAndOutroRunAndTheDelegateIsToldOnceBeforeRemoval) {
    ASSERT_NE(show(&delegate), nullptr);
    engine::Node* button = member("button");
    ASSERT_NE(button, nullptr);

    // Opening: neither the button nor an outside touch does anything.
    ASSERT_TRUE(testing::tap(button));
    testing::tap(kOutsidePanel);
    testing::runFor(kTimeline);
    EXPECT_EQ(closeSounds(), 0u);
    // The extra second shows that the ignored taps were not stored and carried out once Intro had
    // ended.
    testing::runFor(1.0f);
    EXPECT_TRUE(attached());
    EXPECT_TRUE(delegate.reports.empty());

    // Shown: the button starts the closing; further pushes while "Outro" runs are ignored.
    ASSERT_TRUE(testing::tap(button));
    // The sound comes with the push, whereas the delegate hears nothing until Outro is over.
    EXPECT_EQ(closeSounds(), 1u);
    ASSERT_TRUE(testing::tap(button));
    testing::tap(kOutsidePanel);
    EXPECT_EQ(closeSounds(), 1u);
    EXPECT_TRUE(delegate.reports.empty());
    EXPECT_TRUE(attached());

    testing::runFor(kTimeline);
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_EQ(delegate.reports[0].popup, popup);
    EXPECT_EQ(delegate.reports[0].buttonIndex, 0);
    EXPECT_TRUE(delegate.reports[0].attached);
    EXPECT_EQ(popup->getParent(), nullptr);
    // Long after the removal there is still one report, so neither the second push nor the outside
    // touch was kept for later.
    testing::runFor(1.0f);
    EXPECT_EQ(delegate.reports.size(), 1u);
    // All the taps so far, including those during Intro and Outro, were kept from the node below.
    EXPECT_EQ(touchesBelow, 0);
    testing::tap(kOutsidePanel);  // gone: the screen below gets touches again
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(PopupLayerTest, EveryTouchIsSwallowedAndAnOutsideTouchActsAsTheCentreButton) {
    ASSERT_NE(show(&delegate), nullptr);
    testing::runFor(kTimeline);

    // A touch on the panel but off the button is swallowed and does nothing else.
    testing::tap(kInsidePanel);
    testing::runFor(1.0f);
    EXPECT_TRUE(attached());
    EXPECT_EQ(closeSounds(), 0u);

    testing::tap(kOutsidePanel);
    EXPECT_EQ(closeSounds(), 1u);
    testing::runFor(kTimeline);
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_EQ(delegate.reports[0].buttonIndex, 0);
    EXPECT_FALSE(attached());
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(PopupLayerTest, WithoutADelegateItStillPlaysOutroAndLeaves) {
    ASSERT_NE(show(nullptr), nullptr);
    testing::runFor(kTimeline);
    ASSERT_TRUE(testing::tap(member("button")));
    // One frame after the push the popup is still there, so Outro is played even though nobody
    // waits for the report.
    testing::step();
    EXPECT_TRUE(attached());
    testing::runFor(kTimeline);
    EXPECT_FALSE(attached());
}

TEST_F(PopupLayerTest, ALayoutWithoutTheTimelinesOpensAndClosesAtOnce) {
    // This layout also has no title bar, labels or button, so creation with a title and a body has
    // to cope with those members being unset.
    writeLayout("PopupLayer", R"({ "format": 1,
      "root": { "class": "PopupLayer", "properties": { "size": ["100%", "100%"] }, "children": [
        { "class": "LayerColor", "member": { "name": "PopUp", "target": "root" },
          "properties": { "position": [60, 368], "size": [520, 400] } } ] } })");
    ASSERT_NE(show(&delegate), nullptr);
    // No time is run between show() and this tap: without Intro the popup accepts input at once,
    // and without Outro the report and the removal both happen inside the tap.
    testing::tap(kOutsidePanel);
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_TRUE(delegate.reports[0].attached);
    EXPECT_FALSE(attached());
    EXPECT_EQ(closeSounds(), 1u);
}

TEST_F(PopupLayerTest, AMemberOfTheWrongKindStaysUnsetWithAnAssertionLine) {
    writeLayout("PopupLayer", R"({ "format": 1,
      "root": { "class": "PopupLayer", "properties": { "size": ["100%", "100%"] }, "children": [
        { "class": "Node", "member": { "name": "titleLabel", "target": "root" } } ] } })");
    // A plain Node stands where a Label is expected. The popup is still created, and the mismatch
    // is logged exactly once.
    ASSERT_NE(show(&delegate, "Title", "Body"), nullptr);
    EXPECT_EQ(testing::logs().count("PopupLayer.cpp:.*onAssignMember.*Assert failed: layout member \"titleLabel\""), 1u);
}

TEST_F(PopupLayerTest, ASubclassAddsAButtonAndReportsItsOwnIndex) {
    auto* loader = new TwoButtonPopupLoader();
    registerLoader("TwoButtonPopup", loader);
    // The library keeps a reference of its own, so the one from new is given back; the loader is
    // still used in the loop below.
    loader->release();
    // Both selectors target the root: the base class resolves the first and the subclass the
    // second.
    writeLayout("TwoButtonPopup", R"({ "format": 1,
      "root": { "class": "TwoButtonPopup", "properties": { "size": ["100%", "100%"] }, "children": [
        { "class": "LayerColor", "id": "panel", "member": { "name": "PopUp", "target": "root" },
          "properties": { "position": [60, 368], "size": [520, 400] }, "children": [
            { "class": "Node", "member": { "name": "titleBar", "target": "root" } },
            { "class": "ControlButton", "member": { "name": "button", "target": "root" },
              "properties": { "position": [140, 60], "preferredSize": [200, 72] },
              "control": { "selector": "onCenterButtonPushed", "target": "root" } },
            { "class": "ControlButton", "member": { "name": "closeButton", "target": "root" },
              "properties": { "position": [380, 60], "preferredSize": [200, 72] },
              "control": { "selector": "onClosePushed", "target": "root" } } ] } ] },
      "timelines": [ { "name": "Intro", "duration": 0.2 }, { "name": "Outro", "duration": 0.2 } ] })");
    struct Case {
        std::string name;
        std::string tapped;  // a member, or "" for a touch outside the panel
        int buttonIndex;
    };
    for (const Case& c : std::vector<Case>{{"centre", "button", 0}, {"close", "closeButton", 1}, {"outside", "", 1}}) {
        // The list is shared by all rows, so it is emptied to let each one expect exactly one
        // report.
        delegate.reports.clear();
        auto* made = dynamic_cast<TwoButtonPopup*>(kiv::createNodeFromCCB("TwoButtonPopup"));
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->closeButton, nullptr);
        made->reportTo(&delegate);
        EXPECT_FALSE(testing::findByMember(made, "titleBar")->isVisible()) << c.name;
        // No extra reference is taken, so after the closing only the delegate's record is read and
        // not the popup.
        scene->addChild(made);
        // 0.3 seconds cover the 0.2 of Intro, and the same wait after the tap covers Outro.
        testing::runFor(0.3f);
        if (c.tapped.empty()) {
            testing::tap(kOutsidePanel);
        } else {
            ASSERT_TRUE(testing::tap(testing::findByMember(made, c.tapped))) << c.name;
        }
        testing::runFor(0.3f);
        ASSERT_EQ(delegate.reports.size(), 1u) << c.name;
        EXPECT_EQ(delegate.reports[0].buttonIndex, c.buttonIndex) << c.name;
    }
}

TEST_F(PopupLayerTest, ALayoutThatCannotBeReadGivesNoPopup) {
    struct Case {
        std::string name;
        std::string layout;
    };
    // Creation fails in two ways: the text cannot be parsed, or it parses but its root is a Layer
    // and not a PopupLayer. Both give null.
    const std::vector<Case> cases = {
        {"unreadable", "not a layout"},
        {"another root class", R"({ "format": 1, "root": { "class": "Layer" } })"},
    };
    for (const Case& c : cases) {
        writeLayout("PopupLayer", c.layout);
        EXPECT_EQ(PopupLayer::create(&delegate, "Title", "Body"), nullptr) << c.name;
    }
}

}  // namespace
