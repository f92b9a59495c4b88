/*
 * These tests cover the kiv helpers that build or convert larger widgets: particle systems,
 * progress bars, web views and edit boxes. Each test writes the resource files it needs, calls one
 * helper and reads the settings back from the returned object. The web view and the edit box are
 * also placed in a running scene and given a few frames before a link is followed or text is
 * typed. Missing or broken input is checked too, through return values and, for a missing particle
 * file, the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/WebViewNavigation.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WebView.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;

class KivWidgetHelpersTest : public ::testing::Test {
protected:
    // Writes a small property list in which only the particle count varies. The path is relative
    // to the harness's resource path. The texture it names is not written by any test here, so
    // only the name can be checked.
    void writeParticles(const std::string& name, int maxParticles) {
        kivtest::writeFile(harness.resourcePath(), name,
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>maxParticles</key><integer>" +
                               std::to_string(maxParticles) +
                               "</integer><key>duration</key><real>-1</real>"
                               "<key>particleLifespan</key><real>0.5</real>"
                               "<key>textureFileName</key><string>spark.png</string></dict></plist>\n");
    }

    testing::Harness harness;
};

TEST_F(KivWidgetHelpersTest, ParticlesFromAFileAreCappedAtTwenty) {
    struct Case {
        int asked;
        int expected;
    };
    // The cap only lowers a count: 150 and 21 both come down to 20, 20 stays at the limit, and 12
    // is not raised to it.
    for (const Case& c : std::vector<Case>{{150, 20}, {21, 20}, {20, 20}, {12, 12}}) {
        // Each count gets its own file, so no case can read what another one wrote.
        const std::string name = "particles/fx" + std::to_string(c.asked) + ".plist";
        writeParticles(name, c.asked);
        engine::ParticleSystem* particles = kiv::createParticleFromFile(name);
        ASSERT_NE(particles, nullptr) << c.asked;
        EXPECT_EQ(particles->getTotalParticles(), c.expected) << c.asked;
        EXPECT_EQ(particles->getTextureFileName(), "spark.png") << c.asked;
    }
    // Checked once after the loop, this covers all four loads.
    EXPECT_FALSE(testing::logs().contains("not found"));
}

// Failure is not reported by a null pointer: callers get a system with zero particles that they
// can add to a scene as usual. Both a missing file and one that is not a property list end this
// way.
TEST_F(KivWidgetHelpersTest, AMissingOrUnreadableParticleFileGivesAnEmptySystem) {
    engine::ParticleSystem* missing = kiv::createParticleFromFile("particles/none.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTotalParticles(), 0);
    EXPECT_EQ(testing::logs().count("^.*kiv::createParticleFromFile.*:\\d+ Particle particles/none\\.plist not found!\n$"),
              1u);

    kivtest::writeFile(harness.resourcePath(), "particles/broken.plist", "not a property list");
    engine::ParticleSystem* broken = kiv::createParticleFromFile("particles/broken.plist");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getTotalParticles(), 0);
}

TEST_F(KivWidgetHelpersTest, ASpriteBecomesABarInItsPlace) {
    kivtest::writeFile(harness.resourcePath(), "images/gauge.png", kivtest::pngHeader(200, 16));
    engine::Node* parent = engine::Node::create();
    // The sibling gives the parent a second child with another z order, so the checks below can
    // tell replacing the sprite from merely adding a bar.
    engine::Node* before = engine::Node::create();
    parent->addChild(before, 1);
    engine::Sprite* sprite = engine::Sprite::create("images/gauge.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(30, 40);
    sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
    parent->addChild(sprite, 5);

    engine::ProgressTimer* bar = kiv::convertSpriteToProgressBar(sprite);

    ASSERT_NE(bar, nullptr);
    // The sprite has left its parent because the bar now holds it as its image. Position, anchor
    // and z order pass to the bar, so it appears where the sprite was.
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(bar->getSprite(), sprite);
    EXPECT_EQ(bar->getParent(), parent);
    EXPECT_EQ(bar->getLocalZOrder(), 5);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0, 0.5f));
    // A midpoint at the left edge and a change rate of (1, 0) make the bar grow from left to right
    // at full height. It starts at 0 percent, so nothing of the image is filled in until a caller
    // sets a percentage.
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_EQ(bar->getPercentage(), 0);
    // Two children are the sibling and the bar; three would mean that the sprite had been left in
    // place.
    EXPECT_EQ(parent->getChildren().size(), 2u);

    EXPECT_EQ(kiv::convertSpriteToProgressBar(nullptr), nullptr);
}

TEST_F(KivWidgetHelpersTest, AWebViewOpensThePagesLinksOutsideTheGame) {
    engine::WebView* view = kiv::createWebView("https://example.invalid/notice", engine::Size(640, 900), 20, 50);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(view);
    testing::runFrames(2);

    EXPECT_EQ(view->getURL(), "https://example.invalid/notice");
    // The margins are taken off both sides: 640 - 2 * 20 = 600 wide and 900 - 2 * 50 = 800 high.
    EXPECT_EQ(view->getContentSize(), engine::Size(600, 800));
    EXPECT_TRUE(view->isBackgroundTransparent());

    // False means the view refused the navigation. It stays on the first page, and the link is
    // handed to the application, whose list holds just that one address, so the initial load did
    // not go there.
    EXPECT_FALSE(testing::webViewNavigate(view, "https://example.invalid/event/12"));
    EXPECT_EQ(view->getURL(), "https://example.invalid/notice");
    EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs(),
              std::vector<std::string>{"https://example.invalid/event/12"});
}

TEST_F(KivWidgetHelpersTest, AnEditBoxOnANineSliceImageInTheGameFont) {
    kivtest::writeFile(harness.resourcePath(), "images/textbox.png", kivtest::pngHeader(60, 40));
    engine::EditBox* box = kiv::createCCEditBox(engine::Size(400, 60), "images/textbox.png", 24);

    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(400, 60));
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_EQ(box->getFontName(), "SkipStd-B");
    EXPECT_EQ(box->getFontSize(), 24);
    EXPECT_EQ(box->getFontColor(), engine::Color3B::BLACK);

    // The box joins a running scene and a frame passes before typing starts, so the entry goes to
    // a widget that is on screen.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    box->setPosition(320, 500);
    scene->addChild(box);
    testing::runFrames(1);
    EXPECT_TRUE(testing::typeInto(box, "ナマエ", true));
    // The three characters take nine bytes in UTF-8 and must come back whole.
    EXPECT_EQ(box->getText(), "ナマエ");
}

}  // namespace
