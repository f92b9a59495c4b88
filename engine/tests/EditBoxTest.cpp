/*
 * Drives a text box through taps, typed text and the back key, and checks its delegate callbacks,
 * its text and what gets through to the game behind it. The fixture puts the box in a running
 * scene and adds low-priority touch and key listeners that stand for the game. Delegate and game
 * listeners write into one shared journal, so a single list shows both the order of the callbacks
 * and whether an event went past the box. An editing session opens with a tap or typeInto and is
 * closed by return, the back key or a touch outside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/testing/TextEntry.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

using engine::Director;
using engine::EditBox;
using engine::Node;
using engine::Scene;
using engine::Size;
using engine::Vec2;
namespace testing = engine::testing;

using Journal = std::vector<std::string>;

// Writes each callback with the text the box held at that moment.
struct Recorder : engine::EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox* box) override { journal.push_back("begin [" + box->getText() + "]"); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override {
        journal.push_back("changed [" + text + "]");
        // The box must store the new text before it calls the delegate, so that both ways of
        // reading it agree.
        EXPECT_EQ(box->getText(), text);
    }
    void editBoxEditingDidEnd(EditBox* box) override { journal.push_back("end [" + box->getText() + "]"); }
    void editBoxReturn(EditBox* box) override { journal.push_back("return [" + box->getText() + "]"); }
    // The game listeners of the fixture write here too, which puts their entries in order with the
    // box's own.
    Journal journal;
};

// A 200 x 40 box centred at (200, 200) inside a plain parent, and a game layer's listeners
// behind it.
class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // An extra node above the box, so that a test can hide the box through its parent.
        parent = Node::create();
        scene->addChild(parent);
        box = EditBox::create(Size(200, 40), engine::Scale9Sprite::create());
        box->setPosition(200, 200);
        box->setDelegate(&recorder);
        parent->addChild(box);

        engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            recorder.journal.push_back("game touch");
            // Declines the touch after noting it, so a tap leaves one "game touch" entry and no
            // claim.
            return false;
        };
        // Positive priorities come after the listeners attached to nodes, so the box gets to
        // swallow a touch or key before the game hears of it.
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode, engine::Event*) { recorder.journal.push_back("game key down"); };
        keys->onKeyReleased = [this](engine::KeyCode, engine::Event*) { recorder.journal.push_back("game key up"); };
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
        // The scene enters in this frame. Until then its nodes are not running and their listeners
        // are paused.
        testing::step();
    }

    testing::Harness harness;
    Recorder recorder;
    Node* parent = nullptr;
    EditBox* box = nullptr;
};

TEST_F(EditBoxTest, CallbacksComeInTheirFixedOrder) {
    // Text set by code is silent: it opens no session and calls no delegate method.
    box->setText("x");
    EXPECT_TRUE(recorder.journal.empty());

    // The helper enters the text one character at a time, hence one change per letter. The last
    // argument asks for the return key, which closes the session first and reports the return
    // after that.
    ASSERT_TRUE(testing::typeInto(box, "ab", true));
    EXPECT_EQ(recorder.journal,
              (Journal{"begin [x]", "changed [xa]", "changed [xab]", "end [xab]", "return [xab]"}));
    EXPECT_FALSE(box->isEditing());

    recorder.journal.clear();
    ASSERT_TRUE(testing::typeInto(box, "c", false));
    EXPECT_EQ(recorder.journal, (Journal{"begin [xab]", "changed [xabc]", "end [xabc]"}));
}

TEST_F(EditBoxTest, TheBackKeyDismissesAndNeverReachesTheGame) {
    testing::tap(Vec2(200, 200));
    EXPECT_TRUE(box->isEditing());
    // Inserted in one call, the two letters make a single change, unlike text entered through
    // typeInto.
    box->insertText("hi");
    testing::back();
    // Neither half of the key press shows up as a game entry, although the session is over by the
    // end of it.
    EXPECT_EQ(recorder.journal, (Journal{"begin []", "changed [hi]", "end [hi]"}));
    EXPECT_FALSE(box->isEditing());

    recorder.journal.clear();
    testing::back();  // no session: the game has the key again
    EXPECT_EQ(recorder.journal, (Journal{"game key down", "game key up"}));

    recorder.journal.clear();
    // Empty text opens and closes a session without a change in between.
    ASSERT_TRUE(testing::typeInto(box, "", true));
    testing::back();  // the session ended by return: nothing of the key is held back
    EXPECT_EQ(recorder.journal, (Journal{"begin [hi]", "end [hi]", "return [hi]", "game key down", "game key up"}));
}

TEST_F(EditBoxTest, ATouchOutsideDismissesAndGoesOnToTheGame) {
    testing::tap(Vec2(200, 200));
    // The box reaches from 180 to 220 in height, so 195 is inside. The journal below has one
    // "begin" and no game touch for the two inner taps.
    testing::tap(Vec2(200, 195));  // inside again: the session stays open
    EXPECT_TRUE(box->isEditing());
    testing::tap(Vec2(200, 500));
    // The session ends first, then the same touch travels on to the game.
    EXPECT_EQ(recorder.journal, (Journal{"begin []", "end []", "game touch"}));
    EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxTest, TypingStopsAtTheMaximumLengthInCharacters) {
    box->setMaxLength(3);
    // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would stop
    // after the first. The two characters over the limit cause no change callback.
    ASSERT_TRUE(testing::typeInto(box, "日本語です", true));
    EXPECT_EQ(box->getText(), "日本語");
    EXPECT_EQ(recorder.journal,
              (Journal{"begin []", "changed [日]", "changed [日本]", "changed [日本語]", "end [日本語]",
                       "return [日本語]"}));

    box->setText("longer than three");  // code is not limited
    EXPECT_EQ(box->getText(), "longer than three");
}

TEST_F(EditBoxTest, OnlyAnEnabledBoxVisibleInTreeOpensASession) {
    box->setEnabled(false);
    EXPECT_FALSE(testing::typeInto(box, "a", true));
    box->setEnabled(true);
    parent->setVisible(false);
    EXPECT_FALSE(testing::typeInto(box, "a", true));
    // One entry for each failed attempt: a box that is disabled, or hidden through its parent,
    // lets the touch pass to the game and opens no session.
    EXPECT_EQ(recorder.journal, (Journal{"game touch", "game touch"}));
    EXPECT_EQ(box->getText(), "");
}

TEST(EditBoxSettingsTest, StoredValues) {
    testing::Harness harness;
    // The box is created without a background sprite and without a scene, as only stored values
    // are read back.
    EditBox* box = EditBox::create(Size(100, 30), nullptr);
    EXPECT_EQ(box->getContentSize(), Size(100, 30));
    // Pins the numeric values, so that reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(EditBox::InputMode::SINGLE_LINE), 6);
    EXPECT_EQ(static_cast<int>(EditBox::ReturnType::GO), 4);
    box->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    box->setReturnType(EditBox::ReturnType::DONE);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setPlaceHolder("name");
    box->setFont("Arial", 18);
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::EMAIL_ADDRESS);
    EXPECT_EQ(box->getReturnType(), EditBox::ReturnType::DONE);
    EXPECT_EQ(box->getInputFlag(), EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(box->getPlaceHolder(), "name");
    EXPECT_EQ(box->getFontSize(), 18);
}

}  // namespace
