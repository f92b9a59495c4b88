/*
 * Checks the notice that asks for an update and the notice shown during maintenance, on real
 * screens with taps. The maintenance notice appears at once with its layout text and fetches a
 * JSON document from the sandbox's asset server, in a folder chosen by the environment. When the
 * answer has been read, the title image, the range and the content change, and the range label
 * becomes visible. That visibility is the signal the tests wait for, so a document that cannot be
 * read has to be recognised in another way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Maintenance/MaintenanceContentLayer.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "Classes/PageUrls.h"
#include "Classes/ScrollSlider.h"
#include "engine/platform/Application.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/PlayedSounds.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;

class MaintenanceNoticeTest : public SandboxScreenFixture {
protected:
    // The resources are written in the constructor, which googletest runs before SetUp and the
    // test body, so they are in place before a notice is built. The sounds need no real audio
    // data.
    MaintenanceNoticeTest() {
        kivtest::writeFile(harness.resourcePath(), "se/se_no.mp3", "sound");
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        for (const char* image : {"slider_back.png", "slider_back_top.png", "slider_back_bottom.png", "slider.png",
                                  "slider_top.png", "slider_bottom.png"}) {
            // A PNG header giving a size of 8 by 8 is written for each piece of the slider, with
            // no picture behind it.
            kivtest::writeFile(harness.resourcePath(), image, kivtest::pngHeader(8, 8));
        }
    }

    // The notice as the failure router shows it, its document fetched (or given up on).
    MaintenanceInfoLayer* showNotice(MaintenanceInfoLayer::MaintenanceEnvironment environment =
                                         MaintenanceInfoLayer::Production) {
        // A failed creation is handed back as null for the test to assert on. The single step puts
        // the notice on screen but does not wait for the document, so a test that needs its
        // contents calls awaitDocument next.
        MaintenanceInfoLayer* notice = MaintenanceInfoLayer::createWithEnvironment(environment);
        if (notice == nullptr) return nullptr;
        kiv::transitionTo(notice);
        testing::step();
        return notice;
    }

    // Null when the member is missing or is not a label; the callers use the result directly, so
    // the name must exist in the layout.
    static engine::Label* label(engine::Node* root, const char* member) {
        return dynamic_cast<engine::Label*>(testing::findByMember(root, member));
    }
    // An empty path stands for a missing sprite or texture, so that a search in it fails the
    // expectation instead of crashing the test.
    static std::string titleImage(MaintenanceInfoLayer* notice) {
        auto* sprite = dynamic_cast<engine::Sprite*>(testing::findByMember(notice, "titleSprite"));
        return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath() : "";
    }
    static bool rangeShown(MaintenanceInfoLayer* notice) { return label(notice, "rangeLabel")->isVisible(); }
    // Frames until the document's answer has been handled: the range shows, or the time is up.
    static void awaitDocument(MaintenanceInfoLayer* notice, double seconds = 5) {
        // The outcome of the wait is dropped on purpose: some tests expect the range to appear and
        // others expect it to stay hidden, so each checks rangeShown afterwards.
        settle([&] { return rangeShown(notice); }, seconds);
    }
};

TEST_F(MaintenanceNoticeTest, TheUpdateNoticeOpensTheStoreThenTheTitle) {
    kiv::transitionTo(LayoutNames::UpdateRequiredLayer);
    testing::step();
    auto* notice = dynamic_cast<UpdateRequiredLayer*>(shownScreen());
    ASSERT_NE(notice, nullptr);
    engine::Node* popup = notice->getChildByTag(QVLayer::kPopupTagDefault);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(testing::findByText(popup, "新しいバージョンがあります"), nullptr);
    EXPECT_NE(testing::findByText(popup, "AppStoreでアップデートを行ってください"), nullptr);
    testing::runFor(0.3f);
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
    testing::runFor(0.3f);
    // One tap has to do both things: open exactly one address and leave for the title screen.
    EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs().size(), 1u);
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr) << testing::dumpTree();
}

TEST_F(MaintenanceNoticeTest, ThePlannedNoticeShowsItsImageRangeAndALongContentScrolledToItsTop) {
    MaintenanceInfoLayer* notice = showNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(rangeShown(notice));
    MaintenanceContentLayer* content = notice->getContentLayer();
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(label(content, "variableContent")->isVisible());
    // Taken before the document arrives, since the content layer is resized when the long text is
    // set.
    const float heightBefore = content->getContentSize().height;

    awaitDocument(notice);
    ASSERT_TRUE(rangeShown(notice)) << testing::dumpTree();
    // The expected texts come from the sandbox's own announced notice, so changing that notice
    // does not require a change here.
    const sandbox::MaintenanceNotice expected = sandbox::MaintenanceNotice::announced();
    EXPECT_EQ(label(notice, "rangeLabel")->getString(), expected.range);
    EXPECT_NE(titleImage(notice).find("MaintenanceCCB/images/maintenancePlanned.png"), std::string::npos);

    engine::Label* black = label(content, "fixedContentBlack");
    engine::Label* red = label(content, "fixedContentRed");
    engine::Label* variable = label(content, "variableContent");
    EXPECT_TRUE(variable->isVisible());
    EXPECT_EQ(variable->getString(), expected.content);
    // Grown by what the text overflowed, the texts hang one below the other from the top.
    EXPECT_GT(content->getContentSize().height, heightBefore);
    // Heights count upwards from the bottom, so the first text hangs 10 below the layer's top and
    // each following one starts where the one above ends. In a layer 500 high with a black text of
    // 40, black stands at 490 and red at 450.
    EXPECT_FLOAT_EQ(black->getPositionY(), content->getContentSize().height - 10);
    EXPECT_FLOAT_EQ(red->getPositionY(), black->getPositionY() - black->getContentSize().height);
    EXPECT_FLOAT_EQ(variable->getPositionY(), red->getPositionY() - red->getContentSize().height);
    auto* scroll = dynamic_cast<engine::ScrollView*>(testing::findByMember(notice, "scrollView"));
    ASSERT_NE(scroll, nullptr);
    // The smallest offset pulls the container down as far as it goes, which brings its top into
    // view.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y);
    // The indicator stands by the scroll view's right edge.
    std::vector<ScrollSlider*> sliders = testing::findAll<ScrollSlider>(scroll);
    ASSERT_EQ(sliders.size(), 1u);
    EXPECT_EQ(sliders[0]->getParent(), scroll);
    // In a view 200 wide the indicator would stand at x 189.
    EXPECT_FLOAT_EQ(sliders[0]->getPositionX(), scroll->getViewSize().width - 11);
}

TEST_F(MaintenanceNoticeTest, TheDocumentsKeysChooseTheImageAndTheRangeAndItsFolderFollowsTheEnvironment) {
    struct Case {
        const char* name;
        std::string document;
        bool planned;
        const char* range;
    };
    // Only the exact lower-case "planned" selects the planned image; anything else falls back to
    // the emergency one. Values of the wrong type count as empty text, and even a document that is
    // an array still makes the range label visible, with nothing in it.
    const std::vector<Case> cases = {
        {"planned in another case", R"({"title_type":"Planned","range":"r","content":"c"})", false, "r"},
        {"keys of other types", R"({"title_type":1,"range":[],"content":{}})", false, ""},
        {"not an object", "[1,2]", false, ""},
        {"planned without a range", R"({"title_type":"planned"})", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text has to be set before the notice is created, because the notice fetches the
        // document by itself.
        world.assets().setMaintenanceText(c.document);
        MaintenanceInfoLayer* notice = showNotice(MaintenanceInfoLayer::Development);
        ASSERT_NE(notice, nullptr);
        awaitDocument(notice);
        ASSERT_TRUE(rangeShown(notice));
        EXPECT_EQ(label(notice, "rangeLabel")->getString(), c.range);
        EXPECT_NE(titleImage(notice).find(c.planned ? "maintenancePlanned.png" : "maintenanceEmergency.png"),
                  std::string::npos)
            << titleImage(notice);
    }
    EXPECT_EQ(showNotice(MaintenanceInfoLayer::Production)->documentUrl(), PageUrls::staticPagesBase() + "/production/503.json");
    EXPECT_EQ(showNotice(MaintenanceInfoLayer::Development)->documentUrl(), PageUrls::staticPagesBase() + "/development/503.json");
}

TEST_F(MaintenanceNoticeTest, WithoutAReadableDocumentTheNoticeKeepsItsLayoutText) {
    struct Case {
        const char* name;
        StatusSwitch::Failure failure;
        bool parseError;
    };
    // Broken JSON differs from the array in the test above: the array parses and shows an empty
    // range, while here parsing fails and the layout stays untouched.
    const std::vector<Case> cases = {
        {"not found", StatusSwitch::status(404), false},
        {"dropped", StatusSwitch::drop(), false},
        {"broken JSON", StatusSwitch::brokenBody(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is the one for Production, which showNotice uses when no environment is given.
        world.statusSwitch().set("/production/503.json", c.failure);
        // Cleared for every case, so that the parse error waited for below can only come from this
        // notice.
        testing::logs().clear();
        MaintenanceInfoLayer* notice = showNotice();
        ASSERT_NE(notice, nullptr);
        if (c.parseError) {
            EXPECT_TRUE(settle([] { return testing::logs().contains("GetParseError"); }, 5));
        } else {
            // For these failures the test watches no log message, so it lets a full second pass in
            // which the range could have appeared.
            awaitDocument(notice, 1);
        }
        EXPECT_FALSE(rangeShown(notice));
        EXPECT_FALSE(label(notice->getContentLayer(), "variableContent")->isVisible());
        EXPECT_NE(titleImage(notice).find("maintenanceEmergency.png"), std::string::npos);
    }
}

TEST_F(MaintenanceNoticeTest, CloseSoundsPlaysTheOutroAndReturnsToTheTitle) {
    MaintenanceInfoLayer* notice = showNotice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(notice, "closeButton")));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 1u);
    // Input goes off with the tap, so nothing else can be pressed during the outro, and must be on
    // again once the title stands.
    EXPECT_FALSE(inputEnabled());
    testing::runFor(0.25f);
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
}

}  // namespace
