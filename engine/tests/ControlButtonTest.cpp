/*
 * Drives a ControlButton with simulated touches and checks which events it sends, in what order,
 * and what it shows meanwhile. The fixture's handler writes event names to journal and the
 * highlight at the moment of sending to highlights, while a second touch listener writes "behind"
 * when the button leaves a touch unclaimed. Tests compare the whole journal, so those that run
 * several touches clear it in between wherever they need a fresh start. The layout test stands
 * apart from the fixture and builds its own buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

using engine::Control;
using engine::ControlButton;
using engine::Director;
using engine::Node;
using engine::Ref;
using engine::Scale9Sprite;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using Event = engine::Control::EventType;
using State = engine::Control::State;
namespace testing = engine::testing;

using Journal = std::vector<std::string>;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new one. A value that is no single event, such as two combined with |, comes out as "?".
std::string eventName(Event event) {
    switch (event) {
        case Event::TOUCH_DOWN: return "down";
        case Event::DRAG_INSIDE: return "drag inside";
        case Event::DRAG_OUTSIDE: return "drag outside";
        case Event::DRAG_ENTER: return "enter";
        case Event::DRAG_EXIT: return "exit";
        case Event::TOUCH_UP_INSIDE: return "up inside";
        case Event::TOUCH_UP_OUTSIDE: return "up outside";
        case Event::TOUCH_CANCEL: return "cancel";
        case Event::VALUE_CHANGED: return "value changed";
    }
    return "?";
}

// Events combine as bits, so one registration covers all the touch events; VALUE_CHANGED is left
// out.
const Event kAllEvents = Event::TOUCH_DOWN | Event::DRAG_INSIDE | Event::DRAG_OUTSIDE | Event::DRAG_ENTER |
                         Event::DRAG_EXIT | Event::TOUCH_UP_INSIDE | Event::TOUCH_UP_OUTSIDE | Event::TOUCH_CANCEL;

// A 100 x 50 button centred at (200, 200), inside a plain parent node, recording every event.
class ControlButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        parent = Node::create();
        scene->addChild(parent);
        button = ControlButton::create("OK", "Arial", 20);
        button->setPreferredSize(Size(100, 50));
        button->setPosition(200, 200);
        parent->addChild(button);
        // The first argument serves as the key under which the handler can be removed later, as
        // the removal test does with this.
        button->addTargetWithActionForControlEvents(
            this,
            [this](Ref* sender, Event event) {
                journal.push_back(eventName(event) + (sender == button ? "" : " from elsewhere"));
                // Read while the event is being sent, which pins down the order: the button is
                // already highlighted when "down" arrives and no longer highlighted when "up
                // inside" does.
                highlights.push_back(button->isHighlighted());
            },
            kAllEvents);

        // This listener comes after the button's, so it hears only touches the button has not
        // claimed. Returning false means it claims none itself.
        auto* behind = engine::EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            journal.push_back("behind");
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
        testing::step();
    }

    // Declared first, so it is built before the other members and before SetUp runs, and is
    // destroyed after them.
    testing::Harness harness;
    Node* parent = nullptr;
    ControlButton* button = nullptr;
    Journal journal;
    std::vector<bool> highlights;
};

TEST_F(ControlButtonTest, EventSequencesFollowTheTouch) {
    struct Case {
        std::string name;
        std::vector<Vec2> path;  // press at the first point, move through the rest, release
        Journal expected;
        std::vector<bool> highlighted;  // as each event is sent
    };
    // The button covers x 150 to 250 and y 175 to 225, so (240, 220) is near its corner but
    // inside, and the last two points are outside.
    const Vec2 inside(200, 200), alsoInside(240, 220), outside(300, 200), farOutside(320, 300);
    // Crossing the edge sends only "exit" or "enter"; a drag event comes from a move that stays on
    // the same side. In "out and back" the move to x 300 gives "exit", the next one "drag
    // outside", and the return "enter" with no "drag inside".
    const std::vector<Case> cases = {
        {"tap inside", {inside}, {"down", "up inside"}, {true, false}},
        {"move inside", {inside, alsoInside}, {"down", "drag inside", "up inside"}, {true, true, false}},
        {"out and back", {inside, outside, farOutside, alsoInside},
         {"down", "exit", "drag outside", "enter", "up inside"}, {true, false, false, true, false}},
        {"release outside", {inside, outside}, {"down", "exit", "up outside"}, {true, false, false}},
        {"press outside", {outside}, {"behind"}, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        highlights.clear();
        testing::press(c.path.front());
        // Starts at 1 because the press has used point 0. The release takes no point and happens
        // where the last move ended.
        for (std::size_t i = 1; i < c.path.size(); ++i) testing::moveTo(c.path[i]);
        testing::release();
        EXPECT_EQ(journal, c.expected) << c.name;
        EXPECT_EQ(highlights, c.highlighted) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(ControlButtonTest, ClaimsOnlyWhenEnabledTouchEnabledAndVisibleInTree) {
    struct Case {
        std::string name;
        bool enabled, touchEnabled, parentVisible;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"all on", true, true, true, {"down", "up inside"}},
        {"disabled", false, true, true, {"behind"}},
        {"touch disabled", true, false, true, {"behind"}},
        {"hidden ancestor", true, true, false, {"behind"}},
    };
    for (const Case& c : cases) {
        // All three switches are set in every case, so nothing carries over from the case before.
        // In the last one the button itself stays visible and only its parent is hidden.
        button->setEnabled(c.enabled);
        button->setTouchEnabled(c.touchEnabled);
        parent->setVisible(c.parentVisible);
        journal.clear();
        testing::tap(Vec2(200, 200));
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

TEST_F(ControlButtonTest, ACancelledTouchIsIgnoredFromThenOn) {
    testing::press(Vec2(200, 200));
    // The test owns the reference that new gives and drops it with release. Calling the handler
    // directly cancels the touch behind the dispatcher's back, so the real move and release still
    // arrive afterwards and must send nothing.
    auto* touch = new engine::Touch();
    touch->begin(0, Vec2(), Vec2(200, 200));
    button->onTouchCancelled(touch, nullptr);
    touch->release();
    testing::moveTo(Vec2(300, 300));
    testing::release();
    EXPECT_EQ(journal, (Journal{"down", "cancel"}));
    EXPECT_FALSE(button->isHighlighted());

    journal.clear();
    testing::press(Vec2(200, 200));
    // The second round sends the cancel through the dispatcher, where it is only queued until the
    // next step. The fresh "down" also shows that the earlier cancel has not left the button
    // stuck.
    Director* director = Director::getInstance();
    director->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::CANCELLED, 0,
                                               director->convertToUI(Vec2(200, 200)));
    testing::step();
    EXPECT_EQ(journal, (Journal{"down", "cancel"}));
}

TEST_F(ControlButtonTest, HandlersAreRemovedPerTargetAndEvent) {
    // The address of other is just a key that differs from this, so each target's handlers can be
    // removed without touching the other's. The tap raises the count twice, once for down and once
    // for up.
    int other = 0;
    button->addTargetWithActionForControlEvents(&other, [&other](Ref*, Event) { ++other; },
                                                Event::TOUCH_DOWN | Event::TOUCH_UP_INSIDE);
    button->removeTargetWithActionForControlEvents(this, Event::TOUCH_DOWN);
    testing::tap(Vec2(200, 200));
    EXPECT_EQ(journal, (Journal{"up inside"}));
    EXPECT_EQ(other, 2);

    button->removeTargetWithActionForControlEvents(&other, Event::TOUCH_DOWN | Event::TOUCH_UP_INSIDE);
    // Two events are sent, but this target has only TOUCH_UP_INSIDE left, so the journal, not
    // cleared since the tap, gains a single entry.
    button->sendActionsForControlEvents(Event::TOUCH_DOWN | Event::TOUCH_UP_INSIDE);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(journal, (Journal{"up inside", "up inside"}));
}

// Each attribute falls back on its own: the disabled state has its own size of 30 but still takes
// its font name, title and colour from the normal state.
TEST_F(ControlButtonTest, TitlesColoursAndFontsFallBackToTheNormalState) {
    button->setTitleForState("Pressed", State::HIGHLIGHTED);
    button->setTitleColorForState(engine::Color3B::RED, State::NORMAL);
    button->setTitleTTFSizeForState(30, State::DISABLED);
    EXPECT_EQ(button->getTitleForState(State::HIGHLIGHTED), "Pressed");
    EXPECT_EQ(button->getTitleForState(State::DISABLED), "OK");
    EXPECT_EQ(button->getTitleColorForState(State::SELECTED), engine::Color3B::RED);
    EXPECT_EQ(button->getTitleTTFForState(State::DISABLED), "Arial");
    EXPECT_EQ(button->getTitleTTFSizeForState(State::HIGHLIGHTED), 20);

    EXPECT_EQ(testing::findByText("OK"), button);
    // Pressing puts the button in the highlighted state, so the label and the text reported to
    // tests both change until the release.
    testing::press(Vec2(200, 200));
    EXPECT_EQ(button->getTitleLabel()->getString(), "Pressed");
    EXPECT_EQ(button->getTestText(), "Pressed");
    testing::release();
    EXPECT_EQ(button->getTestText(), "OK");

    button->setEnabled(false);
    EXPECT_EQ(button->getState(), State::DISABLED);
    EXPECT_EQ(button->getTitleLabel()->getSystemFontSize(), 30);
    EXPECT_EQ(button->getTitleLabel()->getColor(), engine::Color3B::RED);
}

TEST(ControlButtonLayoutTest, SizeIsPreferredElseBackgroundElseTitle) {
    testing::Harness harness;
    ControlButton* titled = ControlButton::create("Four", "Arial", 20);
    EXPECT_EQ(titled->getContentSize(), titled->getTitleLabel()->getContentSize());
    // Four letters at font size 20 measure 40 x 25 here, ten points a letter.
    EXPECT_EQ(titled->getContentSize(), Size(40, 25));
    EXPECT_FALSE(titled->isIgnoreAnchorPointForPosition());

    Scale9Sprite* normal = Scale9Sprite::create();
    normal->setPreferredSize(Size(120, 60));
    Scale9Sprite* pressed = Scale9Sprite::create();
    pressed->setPreferredSize(Size(130, 70));
    ControlButton* framed = ControlButton::create(normal);
    // Giving a background to another state leaves the size alone. The size follows the background
    // of the current state, so it grows to 130 x 70 only once the button is highlighted.
    framed->setBackgroundSpriteForState(pressed, State::HIGHLIGHTED);
    EXPECT_EQ(framed->getContentSize(), Size(120, 60));
    EXPECT_EQ(framed->getBackgroundSprite(), normal);
    framed->setHighlighted(true);
    EXPECT_EQ(framed->getBackgroundSprite(), pressed);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(framed->getContentSize(), Size(130, 70));
    // The test never turns the highlight off, yet disabling still takes the button off the pressed
    // background.
    framed->setEnabled(false);  // no disabled background: the normal one
    EXPECT_EQ(framed->getBackgroundSprite(), normal);
    EXPECT_EQ(framed->getBackgroundSpriteForState(State::DISABLED), normal);

    // A preferred size wins over the background's own 120 x 60 and is passed on to the background,
    // which stretches to fit.
    framed->setPreferredSize(Size(200, 80));
    EXPECT_EQ(framed->getContentSize(), Size(200, 80));
    EXPECT_EQ(normal->getContentSize(), Size(200, 80));
}

}  // namespace
