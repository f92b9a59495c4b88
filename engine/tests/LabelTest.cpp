/*
 * Pins down the text metrics that labels report without real glyph data, and how labels choose
 * between system, TTF and bitmap fonts. Sizes scale with the font size: half of it per ASCII
 * character, all of it per wide character and 1.25 times it per line. The tests create a label,
 * change its text, font or limits and read the line count and content size, which must already
 * match the change. Font files are written into the resource folder of a harness that each test
 * gets anew, and complaints are read from its log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/tests/UiResourceFiles.h"
#include "engine/ui/Label.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TTFConfig;
namespace testing = engine::testing;

class LabelTest : public ::testing::Test {
protected:
    // The path is relative to the harness resource folder, the place from which the labels load
    // their fonts.
    void writeResource(const std::string& path, const std::string& bytes) {
        uitest::writeFile(harness.resourcePath(), path, bytes);
    }

    testing::Harness harness;
};

// Zero in maxLineWidth or in one side of dimensions means no limit there, and that side is then
// measured from the text.
struct MetricCase {
    const char* name;
    std::string text;
    Size dimensions;
    float maxLineWidth;
    int lines;
    Size contentSize;
};

// Font size 20: ASCII advances 10, other code points 20, lines are 25 high.
TEST_F(LabelTest, TextMetricTable) {
    // With a width of 35 and advances of 10, three characters fit, so "abcdef" takes two lines.
    // The reported width is the given 35, not the 30 in use, whereas a maximum line width of 25
    // reports the 20 really used.
    const std::vector<MetricCase> cases = {
        {"ascii", "abc", Size::ZERO, 0, 1, Size(30, 25)},
        {"kana", "\u3042\u3044\u3046", Size::ZERO, 0, 1, Size(60, 25)},
        {"mixed", "a\u3042b", Size::ZERO, 0, 1, Size(40, 25)},
        {"emoji is one full-width code point", "\U0001F600", Size::ZERO, 0, 1, Size(20, 25)},
        {"newline breaks, widest line wins", "ab\ncde", Size::ZERO, 0, 2, Size(30, 50)},
        {"trailing newline makes an empty line", "a\n", Size::ZERO, 0, 2, Size(10, 50)},
        {"empty text", "", Size::ZERO, 0, 0, Size(0, 0)},
        {"combining acute has no advance", "e\u0301", Size::ZERO, 0, 1, Size(10, 25)},
        {"combining voiced mark has no advance", "\u304B\u3099", Size::ZERO, 0, 1, Size(20, 25)},
        {"controls have no advance", "a\tb", Size::ZERO, 0, 1, Size(20, 25)},
        {"invalid byte counts as one wide character", "a\xff", Size::ZERO, 0, 1, Size(30, 25)},
        {"wrap at max line width", "abcdef", Size::ZERO, 25, 3, Size(20, 75)},
        {"exact fit does not wrap", "abc", Size::ZERO, 30, 1, Size(30, 25)},
        {"spaces get no special treatment", "a b", Size::ZERO, 15, 3, Size(10, 75)},
        {"a line holds at least one character", "\u3042\u3042", Size::ZERO, 5, 2, Size(20, 50)},
        {"wrap and newline together", "abcd\nef", Size::ZERO, 30, 3, Size(30, 75)},
        {"dimension width wraps and sets the width", "abcdef", Size(35, 0), 0, 2, Size(35, 50)},
        {"dimension width wins over max line width", "abcdef", Size(35, 0), 15, 2, Size(35, 50)},
        {"both dimensions fix the size", "abcdef", Size(100, 40), 0, 1, Size(100, 40)},
        {"dimension height only", "ab\nc", Size(0, 10), 0, 2, Size(20, 10)},
    };
    for (const MetricCase& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithSystemFont(c.text, "Arial", 20, c.dimensions);
        ASSERT_NE(label, nullptr);
        // The label was already laid out on creation, so this also checks that a new limit causes
        // a new layout.
        label->setMaxLineWidth(c.maxLineWidth);
        EXPECT_EQ(label->getStringNumLines(), c.lines);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.contentSize.width);
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.contentSize.height);
    }
}

TEST_F(LabelTest, SizeFollowsTheFontOfEachKind) {
    writeResource("fonts/title.ttf", "not really a font");
    writeResource("fonts/digits.fnt",
                  "info face=\"Digits\" size=32\ncommon lineHeight=40 base=30 scaleW=256 scaleH=256 pages=1\n"
                  "page id=0 file=\"digits.png\"\n");

    Label* ttf = Label::createWithTTF(TTFConfig("fonts/title.ttf", 16), "abcd", engine::TextHAlignment::LEFT, 30);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getFontKind(), Label::FontKind::TTF);
    EXPECT_EQ(ttf->getStringNumLines(), 2);
    // At size 16 a character advances 8, so three fit into 30 and "abcd" breaks after "abc": 3 * 8
    // = 24 wide and 2 * 20 = 40 high.
    EXPECT_EQ(ttf->getContentSize(), Size(24, 40));

    Label* bitmap = Label::createWithBitmapFont("fonts/digits.fnt", "12\n3");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getFontKind(), Label::FontKind::BITMAP);
    // A bitmap font is measured by its lineHeight of 40, not by the size=32 in the info line: two
    // characters of 20 give 40, two lines of 50 give 100. With 32 it would be 32 by 80.
    EXPECT_EQ(bitmap->getContentSize(), Size(40, 100));

    Label* wrapped = Label::createWithBitmapFont("fonts/digits.fnt", "1234", engine::TextHAlignment::LEFT, 45);
    ASSERT_NE(wrapped, nullptr);
    // Each digit advances 20, so two fit into 45 and four digits need two lines.
    EXPECT_EQ(wrapped->getStringNumLines(), 2);

    Label* system = Label::createWithSystemFont("ab", "Arial", 10);
    system->setSystemFontSize(30);
    EXPECT_EQ(system->getContentSize(), Size(30, 37.5f));
    system->setString("abcd\n");
    // At size 30 a character advances 15, so four give 60. The trailing newline adds an empty
    // second line, 2 * 37.5 = 75.
    EXPECT_EQ(system->getContentSize(), Size(60, 75));
}

// A text set again keeps what the label shows, and a text laid out again over a longer one
// leaves none of the longer one's lines behind.
TEST_F(LabelTest, TheSameTextAgainAndAShorterTextKeepTheRightLayout) {
    Label* label = Label::createWithSystemFont("ab\ncde\nf", "Arial", 20);
    ASSERT_NE(label, nullptr);
    // Setting an equal text may skip work, but must leave the line count and size as they were.
    label->setString("ab\ncde\nf");
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_EQ(label->getContentSize(), Size(30, 75));

    label->setSystemFontSize(10);
    // The text is equal once more, but the font has changed since, so the size must be that of the
    // new font: "cde" is 3 * 5 = 15 wide and three lines of 12.5 make 37.5.
    label->setString("ab\ncde\nf");
    EXPECT_EQ(label->getContentSize(), Size(15, 37.5f));

    label->setString("a");
    EXPECT_EQ(label->getString(), "a");
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_EQ(label->getContentSize(), Size(5, 12.5f));
    // Empty text has no lines at all and no height, unlike a lone newline character, which still
    // makes lines.
    label->setString("");
    EXPECT_EQ(label->getStringNumLines(), 0);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

// Without a usable line height there is nothing to measure by, so creation fails. The value counts
// only on the "common" line and must be a number that is not negative.
TEST_F(LabelTest, BitmapFontWithoutFileOrLineHeightGivesNull) {
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"no common line", "info face=\"X\" size=32\n"},
        {"common without lineHeight", "common base=30 scaleW=256\n"},
        {"lineHeight not a number", "common lineHeight=tall base=30\n"},
        {"negative lineHeight", "common lineHeight=-4\n"},
        {"lineHeight only on another line", "info lineHeight=40\n"},
    };
    for (const auto& [name, text] : broken) {
        SCOPED_TRACE(name);
        writeResource("broken.fnt", text);
        // Each case logs the same message, so an earlier one would satisfy the check below if it
        // stayed in the log.
        testing::logs().clear();
        EXPECT_EQ(Label::createWithBitmapFont("broken.fnt", "1"), nullptr);
        EXPECT_TRUE(testing::logs().contains("no lineHeight"));
    }
    EXPECT_EQ(Label::createWithBitmapFont("missing.fnt", "1"), nullptr);
    EXPECT_TRUE(testing::logs().contains("bitmap font not found: missing.fnt"));
}

// A missing TTF file does not stop the label from being made, in contrast to a missing bitmap
// font: it keeps the path it was given and is measured as usual, five characters of 10 for
// "hello".
TEST_F(LabelTest, MissingTtfFileIsOnlyLoggedOncePerFile) {
    Label* label = Label::createWithTTF("hello", "fonts/absent.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(testing::logs().contains("font file not found: fonts/absent.ttf"));
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/absent.ttf");
    EXPECT_EQ(label->getContentSize(), Size(50, 25));

    Label::createWithTTF("again", "fonts/absent.ttf", 20);
    // Another size of the same missing file must not log again, since the warning goes by path and
    // not by configuration.
    label->setTTFConfig(TTFConfig("fonts/absent.ttf", 30));
    Label::createWithTTF("other", "fonts/gone.ttf", 20);
    EXPECT_EQ(testing::logs().count("font file not found: fonts/absent\\.ttf"), 1u);
    EXPECT_EQ(testing::logs().count("font file not found: fonts/gone\\.ttf"), 1u);
}

TEST_F(LabelTest, EmptyFontFileInTheConfigMeansSystemFont) {
    Label* system = Label::createWithSystemFont("ab", "Helvetica", 18);
    EXPECT_EQ(system->getTTFConfig().fontFilePath, "");
    EXPECT_FLOAT_EQ(system->getTTFConfig().fontSize, 18);
    EXPECT_EQ(system->getSystemFontName(), "Helvetica");

    writeResource("fonts/a.ttf", "x");
    Label* label = Label::createWithTTF("ab", "fonts/a.ttf", 20);
    // An empty path switches an existing TTF label over to the system font and takes the
    // configured size along: at 40, "ab" is 2 * 20 wide and 50 high.
    label->setTTFConfig(TTFConfig("", 40));
    EXPECT_EQ(label->getFontKind(), Label::FontKind::SYSTEM);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 40);
    EXPECT_EQ(label->getContentSize(), Size(40, 50));
}

TEST_F(LabelTest, FindByTextSeesTheCurrentString) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    Label* label = Label::createWithSystemFont("Start", "Arial", 20);
    scene->addChild(label);
    testing::step();
    EXPECT_EQ(testing::findByText("Start"), label);
    // No frame is run after this, so the finder must read the label's present string and not one
    // remembered from the last step.
    label->setString("Continue");
    EXPECT_EQ(testing::findByText("Start"), nullptr);
    EXPECT_EQ(testing::findByText("Continue"), label);
}

}  // namespace
