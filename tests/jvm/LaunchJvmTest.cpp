/*
 * Covers two things an application start relies on: the texture format chosen from the device
 * model that the Java side reports, and the screen report sent when moving to a screen by name.
 * The recorded Java calls are emptied by each read, which is how the tests tell the calls of one
 * step from those of another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameApplication.h"
#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/UserbanLayer.h"
#include "Classes/QVScene.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/testing/Frames.h"
#include "engine/testing/JavaCalls.h"
#include "engine/ui/Texture.h"
#include "tests/PackagedResources.h"
#include "tests/jvm/AndroidSide.h"

namespace {

namespace testing = engine::testing;
using engine::testing::JavaCall;
using engine::testing::javaCalls;

class LaunchJvmTest : public android_side::AndroidSideTest {};

// The model must match in full and in case: "iPad2,5 " with a trailing space and "ipod5,1" in
// lower case both get RGBA8888, as do an unknown and an empty model.
TEST_F(LaunchJvmTest, OnlySevenOlderDeviceModelsGetTheLighterTextureFormat) {
    using Format = engine::Texture::PixelFormat;
    struct Case {
        std::string model;
        Format format;
    };
    const std::vector<Case> cases = {
        {"iPhone3,1", Format::RGBA4444}, {"iPhone4,1", Format::RGBA4444}, {"iPad2,1", Format::RGBA4444},
        {"iPad2,4", Format::RGBA4444},   {"iPad2,5", Format::RGBA4444},   {"iPad2,6", Format::RGBA4444},
        {"iPod5,1", Format::RGBA4444},   {"iPad2,5 ", Format::RGBA8888},  {"iPad2,7", Format::RGBA8888},
        {"ipod5,1", Format::RGBA8888},   {"Pixel 7", Format::RGBA8888},   {"", Format::RGBA8888},
    };
    GameApplication application;
    for (const Case& c : cases) {
        testing::setJavaAnswer("getModel", c.model);
        // Starts each case from the opposite format, so a call that changes nothing can't pass.
        engine::Texture::setDefaultPixelFormat(c.format == Format::RGBA4444 ? Format::RGBA8888 : Format::RGBA4444);
        application.initTextureFormat();
        EXPECT_EQ(engine::Texture::getDefaultPixelFormat(), c.format) << "'" << c.model << "'";
    }
}

TEST_F(LaunchJvmTest, AMissingModelMethodGivesTheDefaultFormat) {
    // With the Java method out of reach no model can be read, and the start has to go on
    // regardless.
    engine::jni::testing::hideMethod("jp/co/zantok/kiv/KivHelper", "getModel");
    engine::Texture::setDefaultPixelFormat(engine::Texture::PixelFormat::RGBA4444);
    GameApplication().initTextureFormat();
    EXPECT_EQ(engine::Texture::getDefaultPixelFormat(), engine::Texture::PixelFormat::RGBA8888);
}

TEST_F(LaunchJvmTest, MovingByNameReportsTheScreenBeforeTheSceneIsReplaced) {
    kivtest::copyPackagedLayouts(harness.resourcePath());
    engine::FileUtils::getInstance()->setSearchPaths({"ccb"});
    kiv::loadCCBs();
    QVScene* first = QVScene::create();
    engine::Director::getInstance()->runWithScene(first);
    testing::step();
    // Discards the calls made so far, leaving only those of the transition below.
    javaCalls();

    // The ban screen asks nothing of the Android side when it loads.
    kiv::transitionTo("OpeningCCB/UserbanLayer");
    // The report is sent at once, while the first scene is still running; the new scene takes over
    // on the next step.
    EXPECT_EQ(javaCalls(), (std::vector<JavaCall>{{"sendScreen", {"OpeningCCB/UserbanLayer"}}}));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);
    testing::step();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), first);

    // Neither a move to a ready-made layer nor safeTransitionTo, even by name, sends a report.
    kiv::transitionTo(UserbanLayer::create());
    kiv::safeTransitionTo(this, "OpeningCCB/UserbanLayer");
    testing::step();
    EXPECT_TRUE(javaCalls().empty());
}

}  // namespace
