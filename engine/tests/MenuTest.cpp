/*
 * Drives a menu with simulated touches and compares what happened, in order, with an expected
 * journal. Two recording items write their selection changes and activations into it, and a
 * listener behind the menu writes "behind" when a touch reaches it. One list therefore shows both
 * what the items did and whether the menu claimed the touch. The fixture builds the scene and runs
 * a frame before each test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemLabel.h"

namespace {

using engine::Director;
using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::Ref;
using engine::Scene;
using engine::Size;
using engine::Vec2;
namespace testing = engine::testing;

using Journal = std::vector<std::string>;

// A 100 x 50 item that writes its selection changes and activations into a journal.
class RecordingItem : public MenuItem {
public:
    static RecordingItem* create(const std::string& name, Journal* journal) {
        auto* item = new RecordingItem();
        item->init();
        item->autorelease();
        item->name_ = name;
        item->journal_ = journal;
        item->setContentSize(Size(100, 50));
        // The sender is checked here, so comparing journals also proves that the item passed
        // itself. The item is captured as a plain pointer because a retained one would keep the
        // item alive through its own callback.
        item->setCallback([item](Ref* sender) {
            item->journal_->push_back(item->name_ + (sender == item ? " callback" : " callback from elsewhere"));
        });
        return item;
    }
    // The base call keeps the normal selection behaviour; the override only adds the entry.
    void selected() override {
        MenuItem::selected();
        journal_->push_back(name_ + " selected");
    }
    void unselected() override {
        MenuItem::unselected();
        journal_->push_back(name_ + " unselected");
    }
    // Has the signature that menu_selector needs, so a test can install it in place of the lambda.
    void onMenuHandler(Ref* sender) { journal_->push_back(name_ + (sender == this ? " handler" : " handler?")); }

private:
    std::string name_;
    Journal* journal_ = nullptr;
};

// The extra node between scene and menu lets a test hide an ancestor without touching the menu
// itself.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        parent = Node::create();
        scene->addChild(parent);
        a = RecordingItem::create("A", &journal);
        b = RecordingItem::create("B", &journal);
        a->setPosition(100, 100);  // centred: covers (50..150, 75..125)
        // Covers (50..150, 175..225), which leaves a gap from y 125 to 175 where a touch hits
        // neither item.
        b->setPosition(100, 200);
        menu = Menu::create(a, b);
        parent->addChild(menu);

        // Hears a touch only when the menu has let it pass, and returns false so that it claims
        // nothing itself.
        auto* behind = engine::EventListenerTouchOneByOne::create();
        behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            journal.push_back("behind");
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
        testing::step();
    }

    // Declared first, so it is constructed before SetUp uses the Director.
    testing::Harness harness;
    Journal journal;
    Node* parent = nullptr;
    Menu* menu = nullptr;
    RecordingItem* a = nullptr;
    RecordingItem* b = nullptr;
};

TEST_F(MenuTest, SelectionFollowsTheTouchAndTheEndActivatesTheItemUnderIt) {
    struct Case {
        std::string name;
        std::vector<Vec2> path;  // press, moves, release where the last point is
        Journal expected;
    };
    // In the slide to B, (100, 150) lies in the gap and unselects A, then (100, 210) enters B. On
    // release the item is unselected before its callback runs. A press in the gap is not claimed,
    // so only "behind" is written.
    const std::vector<Case> cases = {
        {"tap", {{100, 100}}, {"A selected", "A unselected", "A callback"}},
        {"slide to another item", {{100, 100}, {100, 150}, {100, 210}},
         {"A selected", "A unselected", "B selected", "B unselected", "B callback"}},
        {"slide off", {{100, 100}, {300, 100}}, {"A selected", "A unselected"}},
        {"slide off and back", {{100, 100}, {300, 100}, {120, 110}},
         {"A selected", "A unselected", "A selected", "A unselected", "A callback"}},
        {"between the items", {{100, 150}}, {"behind"}},
    };
    for (const Case& c : cases) {
        // The items and the journal are shared by all cases, so entries of the previous one must
        // go.
        journal.clear();
        testing::press(c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i) testing::moveTo(c.path[i]);
        testing::release();
        EXPECT_EQ(journal, c.expected) << c.name;
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
    }
}

TEST_F(MenuTest, ACancelledTouchOnlyUnselects) {
    testing::press(Vec2(100, 100));
    EXPECT_TRUE(a->isSelected());
    Director* director = Director::getInstance();
    // The dispatcher is given UI coordinates, hence the conversion. The touch is only queued here,
    // and the next step delivers it.
    director->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::CANCELLED, 0,
                                               director->convertToUI(Vec2(100, 100)));
    testing::step();
    // No "A callback": a cancelled touch must not activate the item.
    EXPECT_EQ(journal, (Journal{"A selected", "A unselected"}));
}

TEST_F(MenuTest, ClaimsOnlyWhenEnabledVisibleAndOverAnEnabledVisibleItem) {
    struct Case {
        std::string name;
        bool menuEnabled, parentVisible, itemEnabled, itemVisible;
        Journal expected;
    };
    // After the first case, each one turns off a single condition, and that alone must let the
    // touch through to the listener behind.
    const std::vector<Case> cases = {
        {"all on", true, true, true, true, {"A selected", "A unselected", "A callback"}},
        {"menu disabled", false, true, true, true, {"behind"}},
        {"hidden ancestor", true, false, true, true, {"behind"}},
        {"item disabled", true, true, false, true, {"behind"}},
        {"item hidden", true, true, true, false, {"behind"}},
    };
    for (const Case& c : cases) {
        // All four are set in every round, so nothing switched off by an earlier case carries
        // over.
        menu->setEnabled(c.menuEnabled);
        parent->setVisible(c.parentVisible);
        a->setEnabled(c.itemEnabled);
        a->setVisible(c.itemVisible);
        journal.clear();
        testing::tap(Vec2(100, 100));
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

TEST_F(MenuTest, ActivateCallsTheCallbackOrMemberOnlyWhenEnabled) {
    a->activate();
    EXPECT_EQ(journal, (Journal{"A callback"}));
    a->setCallback(a, menu_selector(RecordingItem::onMenuHandler));
    a->activate();
    a->setEnabled(false);
    a->activate();
    // The member replaced the first callback, since the second activation adds only "A handler".
    // The third adds nothing because the item is disabled.
    EXPECT_EQ(journal, (Journal{"A callback", "A handler"}));
}

TEST_F(MenuTest, AnItemMayRemoveItsMenuFromItsCallback) {
    // The entry is written after the removal, from inside a callback the removed item holds, so
    // the item has to live until the callback returns.
    a->setCallback([this](Ref*) {
        menu->removeFromParent();
        journal.push_back("removed");
    });
    testing::tap(Vec2(100, 100));
    // Objects released during the tap may be destroyed here, so the test does not use menu or a
    // afterwards.
    testing::drainPool();
    EXPECT_EQ(journal, (Journal{"A selected", "A unselected", "removed"}));
}

TEST_F(MenuTest, ALabelItemIsTheSizeOfItsLabelAndIsTappedThroughItsText) {
    auto* item = engine::MenuItemLabel::create(engine::Label::createWithSystemFont("Debug", "Arial", 20),
                                               [this](Ref*) { journal.push_back("debug"); });
    // Five characters give a width of 50 and the ten of "Debug menu" give 100, so the item must be
    // measured again when its text changes.
    EXPECT_EQ(item->getContentSize(), Size(50, 25));
    // Well clear of A and B, so the tap can reach only this item.
    item->setPosition(400, 400);
    menu->addChild(item);
    ASSERT_TRUE(testing::tap(testing::findByText("Debug")));
    EXPECT_EQ(journal, (Journal{"debug"}));

    item->setString("Debug menu");
    EXPECT_EQ(item->getContentSize(), Size(100, 25));
    EXPECT_EQ(item->getString(), "Debug menu");
}

}  // namespace
