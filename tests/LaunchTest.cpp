/*
 * Checks how GameApplication starts up: the design resolution chosen per platform, the file search
 * order, the engine settings and the fade to the title screen, and that a view set beforehand is
 * kept. The tests drive one GameApplication inside a testing harness and read the results back
 * from shared engine objects, mainly the Director, FileUtils and the captured log. Because those
 * objects are shared, a test sets up the view, the platform or the search paths before it calls
 * the startup step that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameApplication.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/ui/MenuItemFont.h"
#include "engine/ui/Texture.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;
using Platform = engine::Application::Platform;

// Both members are built before the constructor body runs, so the harness already has a resource
// path when the layouts are copied into it. The harness is declared first and is therefore also
// destroyed last, after the application.
class LaunchTest : public ::testing::Test {
protected:
    LaunchTest() { kivtest::copyPackagedLayouts(harness.resourcePath()); }

    testing::Harness harness;
    GameApplication application;
};

// One application object serves the whole table, so initResolutionSetting() is also shown to give
// the right answer when it is called again after a different setup.
TEST_F(LaunchTest, ChoosesTheDesignSizeByPlatform) {
    struct Case {
        Platform platform;
        engine::Size frame;
        bool slender;
        engine::Size design;
        // Texts that must appear in the log. Further lines are allowed, apart from the slender
        // message, which is checked in both directions below.
        std::vector<std::string> logged;
    };
    // On Android and OTHER the design is 640x1136 whatever the frame or the slender flag. An
    // iPhone frame of 640x1136 keeps that size, while 640x1024 falls back to 640x960. An iPad gets
    // 640x960 unless the slender flag is set, which turns the same 768x1024 frame into 640x1136.
    const std::vector<Case> cases = {
        {Platform::ANDROID, {640, 960}, false, {640, 1136}, {"Android"}},
        {Platform::ANDROID, {1080, 1920}, true, {640, 1136}, {"Android"}},
        {Platform::OTHER, {768, 1024}, false, {640, 1136}, {"Android"}},
        {Platform::IPHONE, {640, 1136}, false, {640, 1136}, {"Retina upper 4inch iPhone"}},
        {Platform::IPHONE, {640, 1024}, false, {640, 960}, {"Classic iPhone"}},
        {Platform::IPAD, {1536, 2048}, false, {640, 960}, {"Retina iPad"}},
        {Platform::IPAD, {768, 1024}, false, {640, 960}, {"non-retina iPad"}},
        {Platform::IPAD, {768, 1024}, true, {640, 1136}, {"non-retina iPad", "Slender in iPad"}},
    };
    engine::Director* director = engine::Director::getInstance();
    for (const Case& c : cases) {
        const std::string label = std::to_string(static_cast<int>(c.platform)) + " " +
                                  std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height);
        // Without clearing, a case could pass on a line left by an earlier one: the last two cases
        // both expect "non-retina iPad".
        testing::logs().clear();
        // The view, the platform and the slender flag are the inputs of a case, so all three are
        // set before initResolutionSetting() runs.
        director->setOpenGLView(engine::GLView::createWithRect("view", engine::Rect(0, 0, c.frame.width, c.frame.height)));
        application.setTargetPlatform(c.platform);
        kiv::SaveDataManager::getInstance()->setIsSlenderLayout(c.slender);

        application.initResolutionSetting();

        EXPECT_EQ(director->getDesignResolutionSize().width, c.design.width) << label;
        EXPECT_EQ(director->getDesignResolutionSize().height, c.design.height) << label;
        EXPECT_EQ(director->getContentScaleFactor(), 1.0f) << label;
        for (const std::string& text : c.logged) EXPECT_TRUE(testing::logs().contains(text)) << label << ": " << text;
        // The slender message must be absent as well as present at the right time: the 1080x1920
        // Android case sets the flag and still must not log it.
        EXPECT_EQ(testing::logs().contains("Slender in iPad"), c.platform == Platform::IPAD && c.slender) << label;
        const std::string screen = "SCREEN SIZE: " + std::to_string(c.frame.width) + "," + std::to_string(c.frame.height);
        EXPECT_TRUE(testing::logs().contains(screen)) << label;
    }
}

TEST_F(LaunchTest, SearchesTheDownloadRootBeforeThePackagedResources) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    std::string root = harness.resourcePath();
    // The expected paths below are made by plain joining, so the root has to end in a slash.
    if (root.back() != '/') root += '/';
    // both.txt exists in both places with different contents, so the text read back tells which
    // directory won. packaged.txt has no downloaded copy and shows that the lookup falls through.
    kivtest::writeFile(writable, "assets/both.txt", "downloaded");
    kivtest::writeFile(root, "images/both.txt", "packaged");
    kivtest::writeFile(root, "images/packaged.txt", "packaged");
    // This entry must be gone afterwards: the expected list does not contain it, so initPath() has
    // to replace the search paths and not add to them.
    files->setSearchPaths({"somewhere"});

    application.initPath();

    // Order matters as much as content, since the vectors are compared element by element: the two
    // writable directories come before the four packaged ones.
    const std::vector<std::string> expected = {writable + "assets/", writable + "assets/particles/", root + "ccb/",
                                               root + "images/", root + "se/", root + "bgm/"};
    EXPECT_EQ(files->getSearchPaths(), expected);
    EXPECT_EQ(files->getStringFromFile("both.txt"), "downloaded");
    EXPECT_EQ(files->getStringFromFile("packaged.txt"), "packaged");
    EXPECT_TRUE(testing::logs().contains("SEARCH PATH: " + writable + "assets/"));
}

TEST_F(LaunchTest, ConfiguresTheEngineAndFadesInTheTitleScreen) {
    engine::Director* director = engine::Director::getInstance();
    // The attributes are set ahead of the launch call, in the order a platform would start the
    // application.
    application.initGLContextAttrs();
    EXPECT_TRUE(application.applicationDidFinishLaunching());

    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    // The sum covers the four colour channels together, so it would not notice bits moved from one
    // channel to another.
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getViewName(), "My Game");
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(engine::MenuItemFont::getFontName(), "fonts/SkipStd-B.ttf");
    // No Android side answers here, so the model matches none of the older devices.
    EXPECT_EQ(engine::Texture::getDefaultPixelFormat(), engine::Texture::PixelFormat::RGBA8888);

    // One frame has to run before the Director reports the scene that the launch handed to it.
    testing::step();
    // The cast gives null both when no scene runs and when the running scene is no fade, so the
    // assertion below covers both cases.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    auto* scene = dynamic_cast<QVScene*>(fade->getInScene());
    ASSERT_NE(scene, nullptr);
    // The title layout's own class was found: the loaders were registered before it was read.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(scene->getChildren().at(0)), nullptr);

    // The run lasts as long as the fade checked above, and the extra frame lets the Director
    // finish the change. The running scene must then be the very object that was fading in, not a
    // second copy.
    testing::runFor(1.0f);
    testing::step();
    EXPECT_EQ(director->getRunningScene(), scene);
}

// A host may have set its own view before launch. Pointer identity is compared, so replacing it
// with a view of the same name would also fail.
TEST_F(LaunchTest, KeepsAGLViewThatAlreadyExists) {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* existing = engine::GLView::create("Host view");
    director->setOpenGLView(existing);

    application.applicationDidFinishLaunching();

    EXPECT_EQ(director->getOpenGLView(), existing);
}

}  // namespace
