/*
 * Checks how QVScene handles the back key: it keeps a stack of handlers, and a released key calls
 * the one on top. The tests push handlers that note their names in a shared list, send keys, and
 * compare the list with the expected order. Entries come off from the top, or by owner when a
 * screen leaves out of turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/QVScene.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"

namespace {

namespace testing = engine::testing;

class QVSceneTest : public ::testing::Test {
protected:
    QVSceneTest() {
        scene = QVScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testing::step();
    }

    // The name is captured by value, since the handler runs after the argument is gone.
    kiv::BackKeyListener recorder(const std::string& name) {
        return [this, name] { called.push_back(name); };
    }
    void queueKey(bool pressed, engine::KeyCode code) {
        engine::Director::getInstance()->getEventDispatcher()->queueKey(pressed, code);
        testing::step();
    }

    testing::Harness harness;
    QVScene* scene = nullptr;
    std::vector<std::string> called;
};

TEST_F(QVSceneTest, TheBackKeyCallsTheHandlerOnTop) {
    scene->pushBackKeyListener(recorder("first"));
    scene->pushBackKeyListener(recorder("second"));
    testing::back();
    EXPECT_EQ(called, (std::vector<std::string>{"second"}));

    scene->popBackKeyListener();
    testing::back();
    EXPECT_EQ(called, (std::vector<std::string>{"second", "first"}));

    scene->popBackKeyListener();
    scene->popBackKeyListener();  // on an empty stack: nothing
    testing::back();
    EXPECT_EQ(called.size(), 2u);
}

// A press of BACK and releases of other keys are ignored; counting the press as well would make
// one tap act twice. ESCAPE counts as a back key too.
TEST_F(QVSceneTest, OnlyAReleasedBackKeyCounts) {
    scene->pushBackKeyListener(recorder("handler"));

    queueKey(true, engine::KeyCode::BACK);
    queueKey(false, engine::KeyCode::MENU);
    queueKey(false, engine::KeyCode::ENTER);
    EXPECT_TRUE(called.empty());

    queueKey(false, engine::KeyCode::ESCAPE);
    EXPECT_EQ(called, (std::vector<std::string>{"handler"}));
}

TEST_F(QVSceneTest, AnEmptyHandlerSwallowsTheKey) {
    EXPECT_FALSE(scene->isBackKeySwallowed());  // an empty stack calls nothing, but swallows nothing either
    scene->pushBackKeyListener(recorder("below"));
    EXPECT_FALSE(scene->isBackKeySwallowed());
    // An entry without a function still occupies the top, so the key stops there and does not fall
    // through to "below".
    scene->pushBackKeyListener(kiv::BackKeyListener());
    EXPECT_TRUE(scene->isBackKeySwallowed());
    testing::back();
    EXPECT_TRUE(called.empty());
    scene->popBackKeyListener();
    EXPECT_FALSE(scene->isBackKeySwallowed());
    testing::back();
    EXPECT_EQ(called, (std::vector<std::string>{"below"}));
}

// The owners' addresses serve only as identities. From A1, A2, B the first removal takes A2, so
// the key reaches B. Once B is off it reaches A1, and B's second removal must leave A1 in place,
// which is then called again.
TEST_F(QVSceneTest, AnOwnerTakesOffItsOwnTopmostEntry) {
    int screenA = 0;
    int screenB = 0;
    scene->pushBackKeyListener(recorder("A1"), &screenA);
    scene->pushBackKeyListener(recorder("A2"), &screenA);
    scene->pushBackKeyListener(recorder("B"), &screenB);

    // A leaves while B is still shown: B stays on top, and A's upper entry goes.
    scene->popBackKeyListener(&screenA);
    testing::back();
    scene->popBackKeyListener(&screenB);
    testing::back();
    scene->popBackKeyListener(&screenB);  // B has no entry left: nothing
    testing::back();

    EXPECT_EQ(called, (std::vector<std::string>{"B", "A1", "A1"}));
    EXPECT_EQ(scene->getBackKeyListenerCount(), 1u);
}

TEST_F(QVSceneTest, AHandlerMayChangeTheStack) {
    scene->pushBackKeyListener(recorder("below"));
    // The handler removes its own entry while it runs, so the scene must not depend on that entry
    // once the call has begun.
    scene->pushBackKeyListener([this] {
        called.push_back("closing");
        scene->popBackKeyListener();
    });
    testing::back();
    testing::back();
    EXPECT_EQ(called, (std::vector<std::string>{"closing", "below"}));
}

}  // namespace
