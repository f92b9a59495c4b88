/*
 * Checks how coloured runs of text become a node with one rich text per line. Runs and line breaks
 * are pushed in reading order, and createLabel then builds the lines for a given font size. The
 * lines are added from the last to the first, so child 0 is the bottom one and the tests read the
 * children in reverse.
 */
#include <gtest/gtest.h>

#include "Classes/KivRichLabelCreator.h"
#include "engine/core/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RichElementText.h"
#include "engine/ui/RichText.h"

namespace {

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kBlue(0, 0, 255);

// Gives null if the child is no rich text; an index past the end fails in at().
engine::RichText* line(engine::Node* label, std::size_t index) {
    return dynamic_cast<engine::RichText*>(label->getChildren().at(index));
}

TEST(KivRichLabelCreatorTest, BuildsOneRichTextPerLineStackedUpFromTheLast) {
    engine::testing::Harness harness;
    KivRichLabelCreator creator;
    creator.push("あいう", kRed);
    creator.push("ab", kGreen);
    creator.pushNewLine();
    creator.push("x", kBlue);

    engine::Node* label = creator.createLabel(20);

    ASSERT_EQ(label->getChildren().size(), 2u);
    engine::RichText* last = line(label, 0);  // added first, at the bottom
    engine::RichText* first = line(label, 1);
    ASSERT_TRUE(first && last);

    // 20-point text: kana 20 wide, ASCII 10, lines 25 high.
    EXPECT_EQ(first->getContentSize(), engine::Size(80, 25));
    EXPECT_EQ(last->getContentSize(), engine::Size(10, 25));
    // A line's x is half its own width, here 10 / 2, so with a centred anchor every line starts at
    // x 0. Its y is the row counted from the bottom times 25.
    EXPECT_EQ(last->getPosition(), engine::Vec2(5, 0));
    EXPECT_EQ(first->getPosition(), engine::Vec2(40, 25));
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The height is 2 lines x 25. The width stays 0, so callers can't use it to align the label.
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 50));

    ASSERT_EQ(first->getElements().size(), 2u);
    const engine::RichElementText* green = first->getElements()[1];
    EXPECT_EQ(green->getText(), "ab");
    EXPECT_EQ(green->getColor(), kGreen);
    EXPECT_EQ(green->getTag(), 0);
    EXPECT_EQ(green->getOpacity(), 255);
    EXPECT_EQ(green->getFontName(), "fonts/SkipStd-B.ttf");
    EXPECT_EQ(green->getFontSize(), 20);
    ASSERT_EQ(last->getElements().size(), 1u);
    EXPECT_EQ(last->getElements()[0]->getColor(), kBlue);
}

TEST(KivRichLabelCreatorTest, NewLinesAreWhiteAndEmptyAndNothingPushedGivesAnEmptyNode) {
    engine::testing::Harness harness;
    KivRichLabelCreator creator;
    engine::Node* empty = creator.createLabel(20);
    EXPECT_TRUE(empty->getChildren().empty());
    EXPECT_EQ(empty->getContentSize(), engine::Size(0, 0));

    creator.pushNewLine();
    // The earlier createLabel added nothing to the contents, so the break is the only entry.
    ASSERT_EQ(creator.getContents().size(), 1u);
    EXPECT_TRUE(creator.getContents()[0].newLine);
    EXPECT_EQ(creator.getContents()[0].text, "");
    EXPECT_EQ(creator.getContents()[0].color, engine::Color3B::WHITE);

    // A trailing run after a break still becomes its own line.
    creator.push("end", kRed);
    engine::Node* label = creator.createLabel(10);
    ASSERT_EQ(label->getChildren().size(), 2u);
    // The run after the break is the bottom line; the break leaves an empty rich text above it,
    // which keeps its row.
    EXPECT_EQ(line(label, 0)->getElements().size(), 1u);
    EXPECT_TRUE(line(label, 1)->getElements().empty());
}

}  // namespace
