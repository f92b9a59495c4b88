/*
 * Checks the JSON reader and writer against each other and against the engine's value containers.
 * Table cases parse a text, write it back and compare it with an expected canonical form; others
 * look into the parsed values, feed in broken text or build a tree by hand. The tests share the
 * global log capture and the current autorelease pool, so the fixture clears the first before each
 * test and drains the second after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/json/Json.h"
#include "engine/platform/LogCapture.h"

namespace {

using engine::Array;
using engine::Dictionary;
using engine::Number;
using engine::String;
namespace json = engine::json;

using namespace std::string_literals;

class JsonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::LogCapture::getInstance().clear(); }
    void TearDown() override { engine::AutoreleasePool::current().drain(); }

    static std::vector<std::string> logTexts() {
        std::vector<std::string> texts;
        for (const auto& line : engine::LogCapture::getInstance().lines()) texts.push_back(line.text);
        return texts;
    }
};

struct RoundTrip {
    std::string text;
    std::string written;
};

// Member order follows the text, except that a repeated key drops the earlier entry and takes the
// later position: {"a":1,"b":2,"a":3} comes back as {"b":2,"a":3}.
TEST_F(JsonTest, WritesWhatItParsedInTextOrder) {
    const std::vector<RoundTrip> cases = {
        {R"({"b":1,"a":2,"c":{}})", R"({"b":1,"a":2,"c":{}})"},
        {R"({"a":1,"b":2,"a":3})", R"({"b":2,"a":3})"},
        // a repeated key of an object too large to be searched in place
        {R"({"a":0,"b":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7,"i":8,"j":9,"k":10,"l":11,"m":12,"n":13,"o":14,"p":15,"q":16,"r":17,"c":"x","s":18,"r":[]})",
         R"({"a":0,"b":1,"d":3,"e":4,"f":5,"g":6,"h":7,"i":8,"j":9,"k":10,"l":11,"m":12,"n":13,"o":14,"p":15,"q":16,"c":"x","s":18,"r":[]})"},
        {" { \"a\" : [ 1 , 2 ] ,\n\t\"b\":[] } ", R"({"a":[1,2],"b":[]})"},
        {R"([true,false,1,0,-5])", R"([true,false,1,0,-5])"},
        {R"([null,1,null])", R"([null,1,null])"},
        {R"({"blind":null,"seat":[null]})", R"({"blind":null,"seat":[null]})"},
        // escapes, and UTF-8 kept as it is
        {R"(["q\"b\\s\/n\n\t\r\b\f\u0001\u001f"])", R"(["q\"b\\s/n\n\t\r\b\f\u0001\u001F"])"},
        {R"(["\u00e9\u65e5\ud83d\ude00","é日😀"])", R"(["é日😀","é日😀"])"},
        {R"({"a\u0000b":"c\u0000"})", R"({"a\u0000b":"c\u0000"})"},
        {"[\"\\ud7ff\\ue000\",\"\xed\x9f\xbf\"]", "[\"\xed\x9f\xbf\xee\x80\x80\",\"\xed\x9f\xbf\"]"},
        // integral numbers below 2^53 without a fraction
        {R"([1704067200,5.0,1e2,-7.0e0,123456.789e3])", R"([1704067200,5,100,-7,123456789])"},
        {R"([9007199254740991,-9007199254740991])", R"([9007199254740991,-9007199254740991])"},
        {R"([123456789012345,-999999999999999,1234567890123456,-1])", R"([123456789012345,-999999999999999,1234567890123456,-1])"},
        // from 2^53 on, and every fraction, the shortest form that reads back the same
        {R"([9007199254740992,9007199254740993])", R"([9007199254740992,9007199254740992])"},
        {R"([18446744073709551615,1e300])", R"([18446744073709551616,1e+300])"},
        {R"([0.5,-0.25,0.1,4.35,0.30000000000000004])", R"([0.5,-0.25,0.1,4.35,0.30000000000000004])"},
        {"[ 2.5 ,\n\t-0.125e1 ,1E1]", R"([2.5,-1.25,10])"},
        {R"([1.5e-7,2.2250738585072014e-308,1.7976931348623157e308])",
         R"([1.5e-07,2.2250738585072014e-308,1.7976931348623157e+308])"},
        {R"([1000000000000000000000e-10,0.000001e310,100e306])", R"([100000000000,1e+304,1e+308])"},
        // too small for a double: zero
        {R"([1e-400,-2e-324,0.00001e-320,4.9e-324])", R"([0,0,0,5e-324])"},
        // negative zero is integral, so it is written as 0
        {R"([-0,-0.0,-0e5])", R"([0,0,0])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Ref* parsed = json::parse(c.text);
        ASSERT_NE(parsed, nullptr);
        const std::string written = json::write(parsed);
        EXPECT_EQ(written, c.written);
        // The written form has to be stable: parsing it and writing it again must not change a
        // byte, even where the first pass normalised the input, as 1e2 to 100.
        EXPECT_EQ(json::write(json::parse(written)), written);
    }
}

TEST_F(JsonTest, ParsedValuesHaveTheirTypesAndFullPrecision) {
    Dictionary* root = json::parseDictionary(
        R"({"s":"a\u0000b","i":-42,"d":0.1,"big":9007199254740993,"t":true,"n":null,"a":[1,"x"]})");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->getString("s"), nullptr);
    EXPECT_EQ(root->getString("s")->getString(), "a\0b"s);
    EXPECT_EQ(root->intValue("i"), -42);
    EXPECT_EQ(root->doubleValue("d"), 0.1);
    // 2^53 + 1 has no double of its own. It lies halfway between two neighbours and rounds to the
    // even one, 2^53.
    EXPECT_EQ(root->doubleValue("big"), 9007199254740992.0);
    EXPECT_TRUE(root->boolValue("t"));
    // A boolean is a type apart from numbers, so asking for a number here gives null and not 1.
    EXPECT_EQ(root->getNumber("t"), nullptr);
    // A JSON null keeps its key: has() tells it from an absent member, while get() gives null.
    EXPECT_TRUE(root->has("n"));
    EXPECT_EQ(root->get("n"), nullptr);
    ASSERT_NE(root->getArray("a"), nullptr);
    EXPECT_EQ(root->getArray("a")->stringValue(1), "x");

    // The root is autoreleased and owns everything below it alone.
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(root));
    // One reference each: the pool holds the root, and each container holds its own entries. A
    // higher count would mean the parser kept a reference and the tree would outlive the drain.
    EXPECT_EQ(root->getReferenceCount(), 1u);
    EXPECT_EQ(root->get("s")->getReferenceCount(), 1u);
    EXPECT_EQ(root->getArray("a")->at(0)->getReferenceCount(), 1u);
}

TEST_F(JsonTest, RejectsInvalidTextAndLogsTheOffsetButNotTheText) {
    const std::vector<std::string> invalid = {
        "",
        "   ",
        R"({"secret":"hunter2")",
        R"({"secret":"hunter2)",
        R"([1,2)",
        R"({"secret" "hunter2"})",
        R"([1,])",
        R"({"a":1,})",
        R"([01])",
        R"([1e400])",
        R"([1000e306])",
        R"([900719925474095161522573623157e308])",
        R"([NaN])",
        R"(['hunter2'])",
        "[\"hunter\n2\"]",
        R"({"a":1} x)",
        R"([1]"hunter2")",
        "[1]\0[2]"s,
        "\0[1]"s,
        R"({}{})",
        "[\"\xff\"]",
        "[\"\xc0\xaf\"]",
        "[\"hunter2\xe6\x97\"]",
        R"(["\ud800"])",
        R"(["\ud800\u0041"])",
        R"(["hunter2\udc00"])",
        R"({"\ude00":1})",
        R"(["\u0041","\uDC00"])",
    };
    for (const auto& text : invalid) {
        // Some inputs hold zero bytes or invalid UTF-8, so the trace shows them escaped.
        SCOPED_TRACE(::testing::PrintToString(text));
        // Cleared for each case, since the check below expects exactly one line from this parse.
        engine::LogCapture::getInstance().clear();
        EXPECT_EQ(json::parse(text), nullptr);
        const auto lines = logTexts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("offset"), std::string::npos) << lines[0];
        // Looks for "hunter" and not "hunter2", because one input splits the word with a line
        // break and others cut the text short. The message may give the position but no piece of
        // the document, which could hold private data.
        EXPECT_EQ(lines[0].find("hunter"), std::string::npos) << lines[0];
    }
}

TEST_F(JsonTest, RootMustBeOfTheRequestedKind) {
    EXPECT_NE(json::parseDictionary("{}"), nullptr);
    EXPECT_EQ(json::parseDictionary("[]"), nullptr);
    EXPECT_NE(json::parseArray("[]"), nullptr);
    EXPECT_EQ(json::parseArray("{}"), nullptr);
    // A bare scalar is valid JSON, but as a root it is refused here, so null from parse does not
    // by itself mean malformed text.
    for (const char* scalar : {"5", R"("text")", "true", "null"}) {
        SCOPED_TRACE(scalar);
        EXPECT_EQ(json::parse(scalar), nullptr);
    }
}

// At a million levels, code that recursed once per level would run out of stack. Parsing, writing
// and releasing the tree must therefore all work without such recursion.
TEST_F(JsonTest, VeryDeepNestingNeitherCrashesNorIsCutShort) {
    constexpr std::size_t kDepth = 1000000;
    // Unclosed brackets fail only at the end of the text, with a million containers open that have
    // to be given up.
    EXPECT_EQ(json::parse(std::string(kDepth, '[')), nullptr);

    const std::string arrays = std::string(kDepth, '[') + std::string(kDepth, ']');
    EXPECT_EQ(json::write(json::parseArray(arrays)), arrays);

    std::string objects;
    for (std::size_t level = 0; level < kDepth; ++level) objects += R"({"a":)";
    objects += "null" + std::string(kDepth, '}');
    EXPECT_EQ(json::write(json::parseDictionary(objects)), objects);
    // Frees the deep trees inside the test body, so destruction at this depth is part of what is
    // tested.
    engine::AutoreleasePool::current().drain();
}

// Not a value JSON can hold.
class Opaque : public engine::Ref {};

TEST_F(JsonTest, WritesBuiltValuesAndNullsWhatJsonCannotHold) {
    Dictionary* root = Dictionary::create();
    root->set(Number::create(1), "replaced");
    root->set(String::create("tab\there \"quoted\" \0nul"s), "text");
    root->set(engine::Bool::create(false), "flag");
    Array* odd = Array::create();
    odd->add(Number::create(std::numeric_limits<double>::quiet_NaN()));
    odd->add(Number::create(std::numeric_limits<double>::infinity()));
    odd->add(Number::create(-std::numeric_limits<double>::infinity()));
    auto* opaque = new Opaque;
    odd->add(opaque);
    // The array took its own reference in add(), so this gives up the one from new and leaves the
    // array as sole owner.
    opaque->release();
    odd->add(nullptr);
    root->set(odd, "odd");
    // Setting an existing key again moves it to the end, which is why "replaced" comes last in the
    // expected text although it was set first.
    root->set(Number::create(2.5), "replaced");

    const std::string written = json::write(root);
    EXPECT_EQ(written, R"({"text":"tab\there \"quoted\" \u0000nul","flag":false,"odd":[null,null,null,null,null],"replaced":2.5})");
    // NaN, both infinities and the opaque object are logged, one line each. The fifth null comes
    // from a null entry, which JSON can express, so it adds no line.
    EXPECT_EQ(logTexts().size(), 4u);
    Dictionary* reread = json::parseDictionary(written);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->stringValue("text"), "tab\there \"quoted\" \0nul"s);

    EXPECT_EQ(json::write(nullptr), "null");
    EXPECT_EQ(json::write(Number::create(-3)), "-3");
    EXPECT_EQ(json::write(String::create("é")), R"("é")");
}

}  // namespace
