/*
 * Drives the two packaged title headers through taps, the back key and direct calls, and reads the
 * results from captured sounds, log lines and a counting callback target. The fixture must
 * register the loader and write the button images before a layout is built. show() then builds a
 * header, puts it in the scene and runs one frame, so that the header is live when a test taps it.
 * The probe is shared within a test, so loops over the headers reset its count on each pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/TitleHeader.h"
#include "Classes/TitleHeaderLoader.h"
#include "engine/base/Ref.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/LogCapture.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/PopupFixture.h"

namespace {

namespace testing = engine::testing;

// Derives from Ref so that it can serve as the target of a callfunc_selector and be released by
// the fixture.
struct BackProbe : engine::Ref {
    int calls = 0;
    void onBack() { ++calls; }
};

// The two packaged headers: one with a back button, one with a guide button.
struct HeaderKind {
    std::string layout;
    std::string button;  // layout member or name of its button
};
const std::vector<HeaderKind> kHeaders = {{"TitleHeader", "backButton"}, {"TitleHeaderGuide", "guideButton"}};

class TitleHeaderTest : public kivtest::PopupFixture {
protected:
    TitleHeaderTest() {
        // The layouts name the root's class as a string, so the loader has to be known before
        // show() builds one.
        registerLoader("TitleHeader", TitleHeaderLoader::loader());
        for (const char* image : {"images/title_header_back.png", "images/title_header_guide.png"}) {
            // A bare PNG header of 96 x 72 gives the button images a size without any pixel data.
            kivtest::writeFile(harness.resourcePath(), image, kivtest::pngHeader(96, 72));
        }
        // The fixture owns the reference that new gives and drops it in the destructor.
        probe = new BackProbe();
    }
    ~TitleHeaderTest() override { probe->release(); }

    // Gives null when the layout cannot be built or its root is of another class, so callers
    // assert before they use the result. The scene owns the header afterwards.
    TitleHeader* show(const std::string& layout) {
        auto* header = dynamic_cast<TitleHeader*>(kiv::createNodeFromCCB(layout));
        if (header == nullptr) return nullptr;
        scene->addChild(header);
        testing::step();
        return header;
    }
    void pointAtProbe(TitleHeader* header) {
        header->callbackTarget = probe;
        header->callbackSelector = callfunc_selector(BackProbe::onBack);
    }
    // Looks for a bound member first and falls back to the node's name, because the two layouts
    // need not expose their button the same way. The result is null when neither lookup finds it.
    static engine::Node* buttonOf(TitleHeader* header, const HeaderKind& kind) {
        engine::Node* found = testing::findByMember(header, kind.button);
        return found != nullptr ? found : testing::findByName(header, kind.button);
    }
    // Counts since the audio capture was last cleared, so a test that expects exactly one sound
    // clears it first.
    static std::size_t pushSounds() { return kivtest::soundsPlayed("se/se_no.mp3"); }

    BackProbe* probe = nullptr;
};

TEST_F(TitleHeaderTest, EitherButtonPlaysTheSoundAndCallsTheCallbackWhenOneIsSet) {
    for (const HeaderKind& kind : kHeaders) {
        for (bool withCallback : {false, true}) {
            // Four combinations run in one test, and both the captured sounds and the probe's
            // count would otherwise add up across them.
            testing::audio().clear();
            probe->calls = 0;
            TitleHeader* header = show(kind.layout);
            ASSERT_NE(header, nullptr) << kind.layout;
            if (withCallback) pointAtProbe(header);
            ASSERT_TRUE(testing::tap(buttonOf(header, kind))) << kind.layout;
            EXPECT_EQ(pushSounds(), 1u) << kind.layout << " callback " << withCallback;
            EXPECT_EQ(probe->calls, withCallback ? 1 : 0) << kind.layout;
            // Without this the old header would stay in the scene beside the next one and could
            // take its tap.
            header->removeFromParent();
        }
    }
}

TEST_F(TitleHeaderTest, TheBackKeyStillCallsBackPastADisabledOrMissingBackButton) {
    for (const HeaderKind& kind : kHeaders) {
        probe->calls = 0;
        TitleHeader* header = show(kind.layout);
        ASSERT_NE(header, nullptr) << kind.layout;
        pointAtProbe(header);
        // What the screen base registers for its header.
        scene->pushBackKeyListener([header] { header->onBackPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); },
                                   header);
        header->setEnabled(false);
        // The guide variant has no back button to disable, so it goes straight to the back key.
        if (kind.button == "backButton") {
            auto* back = dynamic_cast<engine::ControlButton*>(buttonOf(header, kind));
            ASSERT_NE(back, nullptr);
            EXPECT_FALSE(back->isEnabled());
            testing::tap(back);
            EXPECT_EQ(probe->calls, 0);
        }
        // The key reaches onBackPushed through the registered listener and not through the button,
        // so the disabled state does not stop it.
        testing::back();
        testing::step();
        EXPECT_EQ(probe->calls, 1) << kind.layout;
        // The listener captured a plain pointer to the header, so it must go before the header is
        // removed.
        scene->popBackKeyListener(header);
        header->removeFromParent();
    }
}

TEST_F(TitleHeaderTest, TheTitleGetsItsShadowTextAndFont) {
    TitleHeader* header = show("TitleHeader");
    ASSERT_NE(header, nullptr);
    auto* title = dynamic_cast<engine::Label*>(testing::findByMember(header, "titleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isShadowEnabled());
    // With y pointing up, a negative height drops the shadow below the text, and the positive
    // width moves it right.
    EXPECT_FLOAT_EQ(title->getShadowOffset().width, 2.8f);
    EXPECT_FLOAT_EQ(title->getShadowOffset().height, -2.8f);
    EXPECT_EQ(title->getShadowColor(), engine::Color4B(0, 0, 0, 81));

    header->setTitle("ユニット");
    EXPECT_EQ(title->getString(), "ユニット");
    header->setTitle("");
    EXPECT_EQ(title->getString(), "");

    header->setFontSize(26.5f);
    // The font file and the outline are read after the size change, which shows that a new size
    // leaves them in place.
    EXPECT_EQ(title->getTTFConfig().fontFilePath, "fonts/SkipStd-B.ttf");
    EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, 26.5f);
    EXPECT_EQ(title->getTTFConfig().outlineSize, 0);
}

TEST_F(TitleHeaderTest, AMissingBackButtonIsAnAssertionLine) {
    // The log is not cleared between the three headers, so this is a running total: 0, 0, then 1.
    const auto assertions = [] {
        std::size_t count = 0;
        for (const engine::LogLine& line : testing::logs().lines("", 6)) {
            count += line.text.find("\"backButton\" is missing") != std::string::npos;
        }
        return count;
    };
    ASSERT_NE(show("TitleHeader"), nullptr);
    EXPECT_EQ(assertions(), 0u);
    // The guide variant has a guide button in its place.
    ASSERT_NE(show("TitleHeaderGuide"), nullptr);
    EXPECT_EQ(assertions(), 0u);
    // The title label is bound here, which leaves the back button as the member under test.
    writeLayout("BareHeader", R"({ "format": 1, "root": { "class": "TitleHeader", "children": [
        { "class": "Label", "member": { "name": "titleLabel", "target": "root" }, "properties": { "text": "" } } ] } })");
    ASSERT_NE(show("BareHeader"), nullptr);
    EXPECT_EQ(assertions(), 1u);
}

TEST_F(TitleHeaderTest, IntroAndOutroRunTheHeadersOwnTimelinesInsideAScreen) {
    writeLayout("SampleScreen", R"({ "format": 1, "root": { "class": "Layer", "children": [
        { "include": "TitleHeader", "name": "header" } ] } })");
    engine::Node* screen = kiv::createNodeFromCCB("SampleScreen");
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    auto* header = dynamic_cast<TitleHeader*>(testing::findByName(screen, "header"));
    ASSERT_NE(header, nullptr);
    // The manager comes from the included header and not from the screen, so the sequence names
    // below are those of the header's own timelines.
    auto* manager = dynamic_cast<engine::AnimationManager*>(header->getUserObject());
    ASSERT_NE(manager, nullptr);
    header->intro();
    EXPECT_EQ(manager->getRunningSequenceName(), "Intro");
    header->outro();
    EXPECT_EQ(manager->getRunningSequenceName(), "Outro");

    TitleHeader* bare = TitleHeader::create();  // made in code: no timelines and no members, so no crash
    bare->intro();
    bare->outro();
    bare->setEnabled(false);
}

}  // namespace
