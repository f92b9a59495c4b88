/*
 * These tests run the text, time, touch, sprite and label helpers in the kiv namespace against a
 * test engine and check what each returns or leaves behind. A fresh fixture, and with it a fresh
 * harness, is built for each test, so files, clock settings and logs are set up inside the test
 * that needs them. Text and time helpers are checked with tables of input and expected output.
 * Touch helpers are driven by simulated presses on a small scene, and sprite helpers by image
 * files written under the harness's resource path.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/KivUtils.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/testing/Seams.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"
#include "tests/TestResourceFiles.h"

namespace {

using engine::Vec2;
namespace testing = engine::testing;

// The harness is a member, so it is constructed before SetUp and the test body run and destroyed
// after them. Derived fixtures can therefore use the engine in their own SetUp.
class KivUtilsTest : public ::testing::Test {
protected:
    testing::Harness harness;
};

// Five Japanese characters of three bytes each.
const std::string kFiveJapanese = "あいうえお";

// A count of zero or less gives an empty string. The count is of copies of the unit, not bytes:
// ten copies of a three-byte character make 30 bytes.
std::string repeat(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

TEST_F(KivUtilsTest, ValidateTextDropsBreaksTrimsSpacesAndCutsToCharacters) {
    struct Case {
        std::string text;
        int maxLength;
        std::string expected;
    };
    // Trimming comes before cutting: " ab\tc\r\n " first becomes "abc", and a limit of 2 then
    // gives "ab", where cutting first would have left only "a". A limit of 0 or -1 means no cut.
    // Text made only of spaces is left as it is, so " \t \n" loses its tab and line feed but keeps
    // both spaces. The limit counts characters, so 3 keeps nine bytes of the Japanese text.
    const std::vector<Case> cases = {
        {" ab\tc\r\n ", 0, "abc"},
        {" ab\tc\r\n ", 2, "ab"},
        {"   ", 0, "   "},
        {" \t \n", 0, "  "},
        {"", 0, ""},
        {"", 5, ""},
        {"\xE3\x80\x80name\xE3\x80\x80", 0, "\xE3\x80\x80name\xE3\x80\x80"},  // full-width spaces are kept
        {kFiveJapanese, 3, "あいう"},
        {"  " + kFiveJapanese + "  ", 5, kFiveJapanese},
        {"a\nb c ", -1, "ab c"},
        {"in ner", 10, "in ner"},
    };
    for (const Case& c : cases) {
        // The brackets in the failure message make leading and trailing spaces visible.
        EXPECT_EQ(kiv::validateText(c.text, c.maxLength), c.expected) << "[" << c.text << "] " << c.maxLength;
    }
}

TEST_F(KivUtilsTest, MultiByteSubstringCountsUtf8CharactersUpToAnEndIndex) {
    const std::string thirty = repeat("漢", 30);
    const std::string ten = repeat("漢", 10);
    struct Case {
        std::string text;
        int start;
        int end;
        std::string expected;
    };
    // Start is included and end is not, both counted in characters: in the mixed text a is 0, the
    // two-byte letter 1, b 2 and the four-byte one 3, so 1 to 4 yields the last three. An end past
    // the text stops at its last character, and equal indexes give an empty string. Some literals
    // are split in two because a hex escape takes in every hex digit that follows, so an adjoining
    // b or c would become part of it.
    const std::vector<Case> cases = {
        {thirty, 0, 20, repeat("漢", 20)},
        {ten, 0, 20, ten},                          // fewer characters than end, though 30 bytes
        {"abc", 0, 20, "abc"},                      // fewer bytes than end
        {"", 0, 3, ""},
        {"abcdef", 0, 3, "abc"},
        {"abcdef", 2, 5, "cde"},                    // end is an index, not a length
        {"abcdef", 0, 6, "abcdef"},
        {"abcdef", 6, 6, ""},
        {"a\xC3\xA9" "b\xF0\x9F\x98\x80" "cd", 1, 4, "\xC3\xA9" "b\xF0\x9F\x98\x80"},  // 2- and 4-byte characters
        {"x\xE3\x81\x82y\xE3\x81\x84z", 0, 4, "x\xE3\x81\x82y\xE3\x81\x84"},
        {"ab\xF0\x9F", 0, 3, "ab\xF0\x9F"},         // a last character cut short counts whole
        {"abc", 1, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::multiByteSubstring(c.text, c.start, c.end), c.expected)
            << "[" << c.text << "] " << c.start << ".." << c.end;
    }
}

TEST_F(KivUtilsTest, TimeToStringFormatsTheEnginesLocalTime) {
    struct Case {
        int utcOffsetSeconds;
        std::int32_t unixSeconds;
        std::string format;
        std::string expected;
    };
    // The offset is added before formatting: 1704034800 plus 32400 seconds is midnight on 1
    // January 2024, so the date moves on along with the hour. The largest 32-bit time is 03:14:07
    // UTC on 19 January 2038, and five hours less falls on the 18th. A result of 127 bytes is
    // returned whole, while one of 128 gives an empty string and not a shortened one.
    const std::vector<Case> cases = {
        {9 * 3600, 0, "%Y/%m/%d %H:%M:%S", "1970/01/01 09:00:00"},
        {0, 0, "%Y/%m/%d %H:%M:%S", "1970/01/01 00:00:00"},
        {9 * 3600, 1704034800, "%m月%d日 %H:%M", "01月01日 00:00"},  // 2023-12-31 15:00 UTC
        {-5 * 3600, INT32_MAX, "%Y-%m-%d %H:%M:%S", "2038-01-18 22:14:07"},
        {0, 0, "", ""},
        {0, 0, std::string(127, 'x'), std::string(127, 'x')},
        {0, 0, std::string(128, 'x'), ""},  // would not fit in 127 bytes
    };
    for (const Case& c : cases) {
        // The offset is set again for each case, before the call, because it is engine state that
        // would otherwise carry over from the case before.
        testing::setUtcOffset(c.utcOffsetSeconds);
        EXPECT_EQ(kiv::timeToString(c.unixSeconds, c.format), c.expected) << c.unixSeconds << " " << c.format;
    }
}

TEST_F(KivUtilsTest, NowInMsecIsTheWallClockInMillisecondsBeyond32Bits) {
    testing::setWallClock(1704067200123);
    EXPECT_EQ(kiv::nowInMsec(), 1704067200123);
    EXPECT_GT(kiv::nowInMsec(), INT32_MAX);

    // Advancing by 1500 carries into the seconds: 200123 becomes 201623 in the last six digits, so
    // the milliseconds must be added to the seconds and not formatted beside them.
    testing::advanceWallClock(1500);
    EXPECT_EQ(kiv::nowInMsec(), 1704067201623);
    EXPECT_GE(kiv::nowInMsec(), 1000 * engine::clock::nowUnixSeconds());
}

TEST_F(KivUtilsTest, IntVectorFromArrayTakesNumbersAndTheDefaultForAnythingElse) {
    // Fractions are cut towards zero, so 4.9 gives 4 and -7.5 gives -7, not -8. A boolean does not
    // count as a number, and a nested array takes one default without being flattened, so the
    // result keeps the length and order of the input.
    engine::Array* parsed = engine::json::parseArray(R"([1, "two", 3, 4.9, -7.5, true, null, {}, [5]])");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(kiv::intVectorFromCCArray(parsed, -1), (std::vector<int>{1, -1, 3, 4, -7, -1, -1, -1, -1}));

    engine::Array* built = engine::Array::create();
    built->add(engine::Number::create(1));
    // A string of digits is not parsed: "3" gives the default 0, while the number 3 further on is
    // taken. A null element also keeps its place with the default.
    built->add(engine::String::create("3"));
    built->add(nullptr);
    built->add(engine::Number::create(3));
    EXPECT_EQ(kiv::intVectorFromCCArray(built, 0), (std::vector<int>{1, 0, 0, 3}));

    // The default fills in for elements only, so an empty array and a null one both give an empty
    // vector with no 9 in it.
    EXPECT_TRUE(kiv::intVectorFromCCArray(engine::Array::create(), 9).empty());
    EXPECT_TRUE(kiv::intVectorFromCCArray(nullptr, 9).empty());
}

// Puts a 100 by 100 node with the listener under test into a running scene, with a second listener
// to show whether touches travel on. The node sits under an offset parent, so its world position
// differs from its position in the parent and a mix-up of the two shows.
class SimpleTouchListenerTest : public KivUtilsTest {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        parent = engine::Node::create();
        parent->setPosition(200, 300);  // the node's box in world space: (250..350, 350..450)
        scene->addChild(parent);
        // The parent's (200, 300) plus the node's (50, 50) puts the lower left corner at (250,
        // 350), and the size puts the upper right at (350, 450).
        node = engine::Node::create();
        node->setContentSize(engine::Size(100, 100));
        node->setPosition(50, 50);
        parent->addChild(node);
        listener = kiv::addSimpleTouchListener(node, [this] { ++calls; });

        auto* behind = engine::EventListenerTouchOneByOne::create();
        // Returning false means this listener never claims a touch, so it counts one for each
        // press that reaches it and does not affect the result for the node.
        behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBehind;
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
        testing::runFrames(1);
    }

    engine::Node* parent = nullptr;
    engine::Node* node = nullptr;
    engine::EventListenerTouchOneByOne* listener = nullptr;
    int calls = 0;
    int touchesBehind = 0;
};

TEST_F(SimpleTouchListenerTest, ATouchBegunInsideCallsBackWhereverItEnds) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // press at the first point, move through the others, release
        int expectedCalls;
    };
    // Only the first point decides: a press at (300, 400) released at (600, 50) still calls back,
    // and the reverse kind of path does not. The left and bottom edges belong to the box, while
    // 351 is one past the right edge at 350. The point (100, 100) would lie inside the node's 50
    // to 150 range in the parent's space, so it must be rejected in world space.
    const std::vector<Case> cases = {
        {"tap in the middle", {{300, 400}}, 1},
        {"tap at the lower left corner", {{250, 350}}, 1},
        {"begins inside, ends outside", {{300, 400}, {330, 420}, {600, 50}}, 1},
        {"begins outside, ends inside", {{100, 100}, {300, 400}}, 0},
        {"just outside the box", {{351, 400}}, 0},
        {"outside in the parent's own space", {{100, 100}}, 0},
    };
    for (const Case& c : cases) {
        // Both counters are cleared because all cases share one listener and one scene.
        calls = 0;
        touchesBehind = 0;
        testing::press(c.path.front());
        // Moves start at index 1 since the first point was the press, so a path of one point is a
        // plain tap.
        for (std::size_t i = 1; i < c.path.size(); ++i) testing::moveTo(c.path[i]);
        testing::release();
        EXPECT_EQ(calls, c.expectedCalls) << c.name;
        EXPECT_EQ(touchesBehind, 1) << c.name << ": the touch is not swallowed";
    }
}

TEST_F(SimpleTouchListenerTest, AHiddenNodeOrAncestorBlocksTheClaim) {
    ASSERT_NE(listener, nullptr);
    // The node's own flag is still true here, so the listener has to look at its ancestors as
    // well.
    parent->setVisible(false);
    testing::tap(Vec2(300, 400));
    EXPECT_EQ(calls, 0);

    parent->setVisible(true);
    node->setVisible(false);
    testing::tap(Vec2(300, 400));
    EXPECT_EQ(calls, 0);

    // With both flags true again the same tap counts. The counter was never reset, so 1 is also
    // the total of all three taps.
    node->setVisible(true);
    testing::tap(Vec2(300, 400));
    EXPECT_EQ(calls, 1);
}

TEST_F(SimpleTouchListenerTest, TheListenerGoesWithTheNode) {
    node->removeFromParent();
    testing::tap(Vec2(300, 400));
    EXPECT_EQ(calls, 0);
    // The tap still reaches the other listener, which shows that it was delivered and that the
    // zero above comes from the removed node.
    EXPECT_EQ(touchesBehind, 1);
}

TEST_F(KivUtilsTest, IsTouchInsideUsesTheParentsSpace) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(10, 10));
    parent->addChild(node);
    engine::Touch touch;

    touch.begin(0, Vec2(), Vec2(115, 15));  // (7.5, 7.5) in the parent
    EXPECT_TRUE(kiv::isTouchInside(node, &touch));
    touch.moveTo(Vec2(), Vec2(125, 15));  // (12.5, 7.5)
    EXPECT_FALSE(kiv::isTouchInside(node, &touch));
    // In the parent this is (-47.5, 2.5), outside the box. Compared without conversion, (5, 5)
    // would fall within the node's 0 to 10 range and wrongly pass.
    touch.moveTo(Vec2(), Vec2(5, 5));
    EXPECT_FALSE(kiv::isTouchInside(node, &touch));
}

// Sets up two separate sources: a frame cached under a name that has no file, and an image file
// that has no cached frame. Their sizes differ, so a result shows where it came from.
class SpriteHelpersTest : public KivUtilsTest {
protected:
    void SetUp() override {
        kivtest::writeFile(harness.resourcePath(), "images/icon.png", kivtest::pngHeader(40, 30));
        kivtest::writeFile(harness.resourcePath(), "images/atlas.png", kivtest::pngHeader(64, 64));
        engine::Texture* atlas = engine::TextureCache::getInstance()->addImage("images/atlas.png");
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on with
        // a null cachedFrame.
        ASSERT_NE(atlas, nullptr);
        // The frame covers 16 by 20 of a 64 by 64 texture, so a sprite that ignored the frame
        // would have the wrong size.
        cachedFrame = engine::SpriteFrame::createWithTexture(atlas, engine::Rect(8, 8, 16, 20));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(cachedFrame, "cached_icon.png");
    }

    engine::SpriteFrame* cachedFrame = nullptr;
};

TEST_F(SpriteHelpersTest, CreateSpritePrefersTheCachedFrameThenTheFile) {
    engine::Sprite* fromFrame = kiv::createSprite("cached_icon.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getTexture(), cachedFrame->getTexture());
    EXPECT_EQ(fromFrame->getContentSize(), engine::Size(16, 20));

    engine::Sprite* fromFile = kiv::createSprite("images/icon.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), engine::Size(40, 30));

    EXPECT_EQ(kiv::createSprite("images/missing.png"), nullptr);
}

TEST_F(SpriteHelpersTest, CreateSpriteFrameGivesTheCachedFrameOrOneOverTheWholeImage) {
    // This compares pointers: the cached object itself is returned, not an equal copy.
    EXPECT_EQ(kiv::createSpriteFrame("cached_icon.png"), cachedFrame);

    engine::SpriteFrame* whole = kiv::createSpriteFrame("images/icon.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getRect(), engine::Rect(0, 0, 40, 30));
    // The texture is found in the cache under the image path, so the frame shares it.
    EXPECT_EQ(whole->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("images/icon.png"));

    EXPECT_EQ(kiv::createSpriteFrame("images/missing.png"), nullptr);
}

TEST_F(KivUtilsTest, SetShadowGivesASystemFontLabelAFontConfigurationFirst) {
    // This label starts from a font name rather than a font file. The shadow call carries that
    // name and the size 22 over into the label's TTF configuration.
    engine::Label* system = engine::Label::createWithSystemFont("hp", "Helvetica", 22);
    kiv::setShadow(system, engine::Size(2, -3), engine::Color4B(10, 20, 30, 128));
    EXPECT_EQ(system->getTTFConfig().fontFilePath, "Helvetica");
    EXPECT_EQ(system->getTTFConfig().fontSize, 22);
    EXPECT_TRUE(system->isShadowEnabled());
    EXPECT_EQ(system->getShadowColor(), engine::Color4B(10, 20, 30, 128));
    EXPECT_EQ(system->getShadowOffset(), engine::Size(2, -3));
    EXPECT_EQ(system->getShadowBlurRadius(), 0);

    // For a label that already has a font file, path and size must come through the shadow call
    // unchanged.
    kivtest::writeFile(harness.resourcePath(), "fonts/SkipStd-B.ttf", "font");
    engine::Label* ttf = engine::Label::createWithTTF("atk", "fonts/SkipStd-B.ttf", 18);
    kiv::setShadow(ttf, engine::Size(1, -1), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(ttf->getTTFConfig().fontFilePath, "fonts/SkipStd-B.ttf");
    EXPECT_EQ(ttf->getTTFConfig().fontSize, 18);
    EXPECT_TRUE(ttf->isShadowEnabled());
    EXPECT_EQ(ttf->getShadowOffset(), engine::Size(1, -1));
}

TEST_F(KivUtilsTest, CreateSuperAnimNodeLogsAMissingFileAndStillMakesANode) {
    engine::SamNode* missing = kiv::createSuperAnimNodeFromFile("sam/none/none.sam", 3);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getId(), 3);
    // The pattern leaves the number after the colon open, so moving the logging line does not
    // break the test. Nothing may follow "fullpath:" before the line end, and the message must
    // appear exactly once.
    EXPECT_EQ(testing::logs().count("^.*kiv::createSuperAnimNodeFromFile.*:\\d+ sam/none/none\\.sam NO fullpath:\n$"),
              1u);

    // Without this the message from the first call would still be in the log and the last check
    // would fail.
    testing::logs().clear();
    // The contents are not a real animation: the file only has to exist for the message to stay
    // away, and a node is returned all the same.
    kivtest::writeFile(harness.resourcePath(), "sam/new_animation/frame_new.sam", "not a timeline");
    engine::SamNode* present = kiv::createSuperAnimNodeFromFile("sam/new_animation/frame_new.sam", 0);
    ASSERT_NE(present, nullptr);
    EXPECT_FALSE(testing::logs().contains(" NO fullpath:"));
}

}  // namespace
