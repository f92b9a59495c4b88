/*
 * Checks moves between scenes, both through the free functions that take a layout name or a ready
 * node and through TransitionHelper, which keeps track of the object that asked. The fixture has a
 * first QVScene running before a test begins. A requested scene becomes the running one on the
 * next frame, so checks made before a step see the old scene and checks after it see the new one.
 * The log count tells whether a request was dropped, and the texture count tells whether the
 * caches were purged.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/QVScene.h"
#include "Classes/TransitionHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/ui/TextureCache.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;

constexpr const char* kTitle = "OpeningCCB/OpeningTitleLayer";
// Has to match the logged text, because the tests count it. If the wording changed on one side
// only, the checks for one entry would fail, but the check for zero would go on passing.
constexpr const char* kUnderway = "🔴:A TRANSITION IS ALREADY UNDERWAY";

// The title layout is the one screen that exists, so the moves here go between title screens.
class SceneTransitionTest : public ::testing::Test {
protected:
    SceneTransitionTest() {
        kivtest::copyPackagedLayouts(harness.resourcePath());
        kivtest::writeFile(harness.resourcePath(), "unused.png", kivtest::pngHeader(4, 4));
        engine::FileUtils::getInstance()->setSearchPaths({"ccb", ""});
        kiv::loadCCBs();
        first = QVScene::create();
        director()->runWithScene(first);
        // Plays one frame so that the first scene is running before a test asks for a move.
        testing::step();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static std::size_t textureCount() { return engine::TextureCache::getInstance()->getTextureCount(); }
    // A failed ASSERT leaves only this helper, so the calling test would carry on without its
    // texture.
    static void addUnusedTexture() { ASSERT_NE(engine::TextureCache::getInstance()->addImage("unused.png"), nullptr); }
    // Accepts null, so the result of a failed dynamic_cast can be passed in and simply gives
    // false.
    static bool showsTitle(engine::Scene* scene) {
        return scene != nullptr && scene->getChildrenCount() == 1 &&
               dynamic_cast<OpeningTitleLayer*>(scene->getChildren()[0]) != nullptr;
    }

    testing::Harness harness;
    // Used for comparing addresses only. It is not to be dereferenced once another scene has
    // replaced this one.
    QVScene* first = nullptr;
};

TEST_F(SceneTransitionTest, ByNameReplacesTheSceneOnTheNextFrameAndPurgesTheCaches) {
    addUnusedTexture();

    kiv::transitionTo(kTitle);

    // Read before any frame is played, which shows that the purge happens inside the call while
    // the old scene is still running.
    EXPECT_EQ(textureCount(), 0u);
    EXPECT_EQ(director()->getRunningScene(), first);
    testing::step();
    auto* next = dynamic_cast<QVScene*>(director()->getRunningScene());
    EXPECT_NE(next, first);
    EXPECT_TRUE(showsTitle(next));
}

TEST_F(SceneTransitionTest, WithANodeReplacesTheSceneWithoutPurging) {
    addUnusedTexture();
    OpeningTitleLayer* title = OpeningTitleLayer::create();

    kiv::transitionTo(title);

    // The one texture added above is still cached, unlike after a move by name.
    EXPECT_EQ(textureCount(), 1u);
    EXPECT_EQ(director()->getRunningScene(), first);
    testing::step();
    auto* next = dynamic_cast<QVScene*>(director()->getRunningScene());
    // Must stop the test on null, since a title without a parent would otherwise compare equal to
    // a missing scene and pass.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(title->getParent(), next);
}

TEST_F(SceneTransitionTest, ASecondRequestOfTheSameObjectIsDroppedUntilItsSceneHasEntered) {
    int screen = 0;
    addUnusedTexture();

    kiv::safeTransitionTo(&screen, kTitle);
    // The second request comes before the first scene has entered.
    kiv::safeTransitionTo(&screen, kTitle);
    EXPECT_EQ(testing::logs().count(kUnderway), 1u);
    EXPECT_EQ(textureCount(), 0u);  // purged after a dropped request too
    // Dropping the second request must not clear the mark that the first one set.
    EXPECT_TRUE(TransitionHelper::getInstance()->isTransitioning(&screen));
    testing::step();
    engine::Scene* carried = director()->getRunningScene();
    EXPECT_NE(carried, first);
    EXPECT_TRUE(showsTitle(carried));
    // A second frame gives a wrongly queued request the chance to show itself by replacing the
    // scene again.
    testing::step();
    EXPECT_EQ(director()->getRunningScene(), carried);  // nothing else was pending

    // Once its scene has entered, the same object may move on again.
    EXPECT_FALSE(TransitionHelper::getInstance()->isTransitioning(&screen));
    // Accepted this time: the scene changes and the log count stays at one from the earlier drop.
    kiv::safeTransitionTo(&screen, kTitle);
    testing::step();
    EXPECT_NE(director()->getRunningScene(), carried);
    EXPECT_EQ(testing::logs().count(kUnderway), 1u);
}

TEST_F(SceneTransitionTest, RequestsOfDifferentObjectsAreAllCarriedOut) {
    int screenA = 0;
    int screenB = 0;
    // The requesters come in the order A, B, A with a frame after each. The third pass works only
    // if A was forgotten when its first scene entered.
    for (const void* requester : {static_cast<const void*>(&screenA), static_cast<const void*>(&screenB),
                                  static_cast<const void*>(&screenA)}) {
        engine::Scene* before = director()->getRunningScene();
        QVScene* scene = QVScene::create();
        TransitionHelper::getInstance()->transitionToScene(requester, scene);
        testing::step();
        EXPECT_NE(director()->getRunningScene(), before);
        EXPECT_EQ(director()->getRunningScene(), scene);
    }
    EXPECT_EQ(testing::logs().count(kUnderway), 0u);
}

TEST_F(SceneTransitionTest, ARequestInTheSameFrameFromAnotherObjectWins) {
    int screenA = 0;
    int screenB = 0;
    QVScene* sceneA = QVScene::create();
    QVScene* sceneB = QVScene::create();
    TransitionHelper::getInstance()->transitionToScene(&screenA, sceneA);
    // Not dropped although A's move is still pending, because the guard goes by requester. The
    // later request then takes the place of the earlier one.
    TransitionHelper::getInstance()->transitionToScene(&screenB, sceneB);
    testing::step();
    EXPECT_EQ(director()->getRunningScene(), sceneB);
    // A's scene never entered, but B's did: only B is forgotten.
    EXPECT_FALSE(TransitionHelper::getInstance()->isTransitioning(&screenB));
}

TEST_F(SceneTransitionTest, AFadedMoveForgetsTheRequesterWhenItsSceneEnters) {
    int screen = 0;
    QVScene* scene = QVScene::create();
    TransitionHelper::getInstance()->transitionToSceneWithFade(&screen, scene, 0.5f);
    EXPECT_TRUE(TransitionHelper::getInstance()->isTransitioning(&screen));
    testing::step();
    // During a fade the running scene is the transition itself, and the requested scene is found
    // inside it as the incoming one. The requester is already forgotten at this point, without
    // waiting for the fade to give way to that scene.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), scene);
    EXPECT_FALSE(TransitionHelper::getInstance()->isTransitioning(&screen));
}

TEST_F(SceneTransitionTest, CreateNodeFromCCBGivesNullForAMissingLayout) {
    EXPECT_EQ(kiv::createNodeFromCCB("OpeningCCB/NoSuchLayer"), nullptr);
    engine::Node* title = kiv::createNodeFromCCB(kTitle);
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(title), nullptr);
    // Each call has to build a new node, not hand out the earlier one again.
    EXPECT_NE(kiv::createNodeFromCCB(kTitle), title);
}

TEST_F(SceneTransitionTest, AMoveToALayoutWithoutFileLeavesAnEmptySceneNamedAfterIt) {
    // Runs the same checks through the plain and the guarded function, so both must treat a
    // missing layout alike.
    for (const bool guarded : {false, true}) {
        const int requester = 0;
        if (guarded) {
            kiv::safeTransitionTo(&requester, "GachaCCB/NoSuchLayer");
        } else {
            kiv::transitionTo("GachaCCB/NoSuchLayer");
        }
        testing::step();
        engine::Scene* running = director()->getRunningScene();
        ASSERT_NE(dynamic_cast<QVScene*>(running), nullptr);
        EXPECT_EQ(running->getChildrenCount(), 0u);
        EXPECT_EQ(running->getLayoutName(), "GachaCCB/NoSuchLayer");
        // Moving to a layout that does exist shows that the name does not carry over to the next
        // scene, and gives the second pass a title scene to start from.
        kiv::transitionTo(kTitle);
        testing::step();
        EXPECT_EQ(director()->getRunningScene()->getLayoutName(), "");
    }
}

}  // namespace
