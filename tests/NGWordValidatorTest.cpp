/*
 * Checks the forbidden word list: every non-empty line of ngw.dat is a pattern, and a text is
 * invalid when one of them matches somewhere in it. Tests write an enciphered list first and then
 * ask isValidWord, whose first call loads the file. The loaded list is shared static state, so
 * later changes to the file have no effect until initNGWordCollection is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/NGWordValidator.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Harness.h"
#include "tests/TestWordList.h"

namespace {

using engine::testing::logs;

class NGWordValidatorTest : public ::testing::Test {
protected:
    void writeList(const std::string& text) { kivtest::writeWordList(harness.resourcePath(), text); }

    engine::testing::Harness harness;
};

struct WordCase {
    std::string text;
    bool valid;
};

// The first check may load the list, so writeList has to run before this. The text is printed on
// failure because the line number is the same for all cases.
void expectVerdicts(const std::vector<WordCase>& cases) {
    for (const WordCase& c : cases) {
        EXPECT_EQ(NGWordValidator::isValidWord(c.text), c.valid) << "text: " << c.text;
    }
}

TEST_F(NGWordValidatorTest, ALineForbidsEveryTextContainingItCaseSensitively) {
    // Long enough to span several cipher blocks, with a multi-byte line in the middle.
    writeList("abc\nバカ\nxyzzy\n");

    expectVerdicts({
        {"abc", false},
        {"my abc", false},
        {"xxabcxx", false},
        {"あのバカ!", false},
        {"plugh xyzzy", false},
        {"ABC", true},
        {"Abc", true},
        {"a bc", true},
        {"ab c", true},
        {"ab", true},
        {"", true},
        {"バ カ", true},
    });
}

TEST_F(NGWordValidatorTest, ATextWithALineBreakIsAlwaysValid) {
    writeList("abc\n");

    // A line feed or carriage return anywhere makes the text valid, even when a forbidden word
    // stands whole on one of its lines. The last case shows that the list itself is in force.
    expectVerdicts({
        {"abc\n", true},
        {"\nabc", true},
        {"x\nyabcz", true},
        {"abc\r", true},
        {"abcd", false},
    });
}

TEST_F(NGWordValidatorTest, PatternCharactersKeepTheirMeaning) {
    writeList("a.c\n^start\nfo+\n");

    // "ac" passes because the dot needs one character, "restart" because "start" is not at its
    // beginning, and "f" because at least one "o" must follow.
    expectVerdicts({
        {"a-c", false},
        {"aXc", false},
        {"ac", true},
        {"start here", false},
        {"restart", true},
        {"foooo", false},
        {"f", true},
    });
}

TEST_F(NGWordValidatorTest, EmptyLinesAddNoPatternAndTheLastLineNeedsNoNewline) {
    writeList("\n\nabc\n\n\ndef");

    // An empty pattern would match every text, so the two valid cases prove that blank lines are
    // dropped.
    expectVerdicts({{"hello", true}, {"", true}, {"abc", false}, {"xdefx", false}});
}

TEST_F(NGWordValidatorTest, ALineThatIsNotAPatternIsSkippedAndLogged) {
    writeList("abc\n[unclosed\ndef(\nxyz\n");

    expectVerdicts({{"abc", false}, {"xyz", false}, {"[unclosed", true}, {"plain", true}});
    // Lines are numbered from 1. Four checks still log each bad line once, since the list is
    // loaded a single time.
    EXPECT_EQ(logs().count("line 2 is not a valid pattern"), 1u);
    EXPECT_EQ(logs().count("line 3 is not a valid pattern"), 1u);
    // The forbidden text itself stays out of the log.
    EXPECT_FALSE(logs().contains("unclosed"));
}

TEST_F(NGWordValidatorTest, AMillionCharacterTextIsCheckedAndABackReferenceOrAnOverlongLineIsNoPattern) {
    // The nested line is 100000 + 1 + 100000 = 200001 bytes long, far over the limit of 1000. The
    // line of 1000 "y" is exactly at the limit and still counts.
    const std::string nested = std::string(100000, '(') + "x" + std::string(100000, ')');
    writeList("abc\n(x)\\1\n" + nested + "\n" + std::string(1000, 'y') + "\n");

    const std::string million(1000000, 'x');
    // "xx" would match the back reference and "x" the nested line, so both being valid shows that
    // neither line became a pattern.
    expectVerdicts({
        {million, true},
        {million.substr(0, 500000) + "abc" + million.substr(0, 500000), false},
        {"xx", true},
        {"x", true},
        {std::string(1000, 'y'), false},
    });
    EXPECT_EQ(logs().count("line 2 is not a valid pattern"), 1u);
    EXPECT_EQ(logs().count("line 3 is not a valid pattern \\(longer than 1000 bytes\\)"), 1u);
}

TEST_F(NGWordValidatorTest, WithoutTheFileEveryTextIsValidAndEachCheckLooksForItAgain) {
    EXPECT_TRUE(NGWordValidator::isValidWord("abc"));
    EXPECT_TRUE(NGWordValidator::isValidWord("anything at all"));

    // A failed load is not remembered as an empty list, so the file is picked up as soon as it
    // exists.
    writeList("abc\n");
    EXPECT_FALSE(NGWordValidator::isValidWord("abc"));
}

TEST_F(NGWordValidatorTest, TheListIsReadOnceUntilLoadedAgain) {
    writeList("abc\n");
    EXPECT_FALSE(NGWordValidator::isValidWord("abc"));

    writeList("def\n");
    EXPECT_FALSE(NGWordValidator::isValidWord("abc"));
    EXPECT_TRUE(NGWordValidator::isValidWord("def"));

    // Loading again replaces the old patterns instead of adding to them, so "abc" becomes valid.
    NGWordValidator::initNGWordCollection();
    EXPECT_TRUE(NGWordValidator::isValidWord("abc"));
    EXPECT_FALSE(NGWordValidator::isValidWord("def"));
}

TEST_F(NGWordValidatorTest, ALoadedListStaysWhenTheFileIsGone) {
    writeList("abc\n");
    NGWordValidator::initNGWordCollection();
    std::filesystem::remove(harness.resourcePath() + "/ngw.dat");

    // The reload finds no file and keeps the patterns it already had.
    NGWordValidator::initNGWordCollection();
    EXPECT_FALSE(NGWordValidator::isValidWord("abc"));
}

TEST_F(NGWordValidatorTest, TheFileIsFoundThroughTheSearchPaths) {
    kivtest::writeFile(harness.writablePath(), "assets/ngw.dat", kivtest::encipherWordList("fromdownload\n"));
    writeList("packaged\n");
    // The order of the paths decides: the writable folder comes before the packaged one, and only
    // the first file found is used, so "packaged" is not forbidden.
    engine::FileUtils::getInstance()->setSearchPaths({harness.writablePath() + "assets", ""});

    EXPECT_FALSE(NGWordValidator::isValidWord("fromdownload"));
    EXPECT_TRUE(NGWordValidator::isValidWord("packaged"));
}

}  // namespace
