#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RichElementText.h"
#include "engine/ui/RichText.h"

namespace {

using engine::RichElementText;
using engine::RichText;
using engine::Size;
namespace testing = engine::testing;

struct Run {
    std::string text;
    float size;
};

// One layout: adapt true sizes the node to its text, false wraps at customSize.width, where 0
// means no wrapping.
struct RichCase {
    const char* name;
    std::vector<Run> runs;
    bool adapt;
    Size customSize;
    Size expected;
};

RichText* richText(const std::vector<Run>& runs) {
    RichText* text = RichText::create();
    int tag = 0;
    for (const Run& run : runs) {
        text->pushBackElement(RichElementText::create(tag++, engine::Color3B::WHITE, 255, run.text, "Arial", run.size));
    }
    return text;
}

TEST(RichTextTest, ContentSizeFollowsTheTextMetric) {
    testing::Harness harness;
    const std::vector<RichCase> cases = {
        {"runs share a line; the largest size sets its height", {{"ab", 20}, {"\u3042", 40}}, true, Size(), Size(60, 50)},
        {"newline inside a run", {{"ab\n", 20}, {"cd", 10}}, true, Size(), Size(20, 50)},
        {"second line only in the small font", {{"ab", 20}, {"\ncd", 10}}, true, Size(), Size(20, 37.5f)},
        {"set size ignored while adapting", {{"abcdef", 20}}, true, Size(30, 0), Size(60, 25)},
        {"wraps at the set width", {{"abc", 20}, {"def", 20}}, false, Size(30, 0), Size(30, 50)},
        {"wrap crosses runs", {{"ab", 20}, {"\u3042\u3042", 20}}, false, Size(45, 0), Size(45, 50)},
        {"set height is kept", {{"abcdef", 20}}, false, Size(30, 100), Size(30, 100)},
        {"no set size: no wrap", {{"abcdef", 20}}, false, Size(), Size(60, 25)},
        {"no elements", {}, true, Size(), Size(0, 0)},
        {"empty element", {{"", 20}}, true, Size(), Size(0, 0)},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.name);
        RichText* text = richText(c.runs);
        text->setContentSize(c.customSize);
        text->ignoreContentAdaptWithSize(c.adapt);
        // Lays the text out at once, so these cases need no scene or frame.
        text->formatText();
        EXPECT_FLOAT_EQ(text->getContentSize().width, c.expected.width);
        EXPECT_FLOAT_EQ(text->getContentSize().height, c.expected.height);
    }
}

TEST(RichTextTest, ElementsAreRetainedAndLaidOutByTheNextVisit) {
    testing::Harness harness;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    RichText* text = richText({{"abc", 20}});
    scene->addChild(text);
    testing::step();
    EXPECT_EQ(text->getContentSize(), Size(30, 25));

    // Adding an element after a layout must make the next visit lay out again: 30 for "abc" plus
    // 20 for "de".
    text->pushBackElement(RichElementText::create(7, engine::Color3B::RED, 128, "de", "Arial", 20));
    testing::step();
    EXPECT_EQ(text->getContentSize(), Size(50, 25));
    ASSERT_EQ(text->getElements().size(), 2u);
    EXPECT_EQ(text->getElements()[1]->getTag(), 7);
    EXPECT_EQ(text->getElements()[1]->getText(), "de");
}

}  // namespace
