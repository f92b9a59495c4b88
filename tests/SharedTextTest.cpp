/*
 * Checks a text type whose copies point at one block of bytes, and a pool that hands out the same
 * block for equal texts. The pool works by scope: the static share() uses the SharedTextPool
 * object that is alive, an inner one takes its place, and the outer one serves again once the
 * inner one ends. With no pool alive, share() still returns a valid text, with bytes of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "Classes/SharedText.h"
#include "Classes/SharedTextPool.h"

namespace {

using kiv::SharedText;
using kiv::SharedTextPool;

TEST(SharedTextTest, ACopySharesTheBytesAndOutlivesItsOrigin) {
    SharedText copy;
    {
        const SharedTextPool pool;
        const SharedText original = SharedTextPool::share("炎の牙");
        copy = original;
        EXPECT_TRUE(copy.sharesBytesWith(original));
    }
    // The pool and the original are gone; the copy still holds the store with its bytes.
    EXPECT_EQ(copy, "炎の牙");
    // The size counts bytes, not characters: in UTF-8 these three characters take 3 bytes each,
    // which makes 9.
    EXPECT_EQ(copy.size(), std::string_view("炎の牙").size());
    const SharedText moved = std::move(copy);
    EXPECT_EQ(moved, "炎の牙");
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
}

TEST(SharedTextTest, ReadsComparesAndConvertsLikeAString) {
    const SharedText text("Fang");
    const std::string asString = text;
    EXPECT_EQ(asString, "Fang");
    EXPECT_EQ(std::string_view(text), "Fang");
    EXPECT_STREQ(text.c_str(), "Fang");
    EXPECT_EQ(text.length(), 4u);
    EXPECT_EQ(text[1], 'a');

    EXPECT_TRUE(text == std::string("Fang"));
    EXPECT_TRUE(std::string("Fang") == text);
    EXPECT_TRUE("Fang" == text);
    EXPECT_TRUE(text != "Claw");
    EXPECT_TRUE(text < "Fangs");
    EXPECT_TRUE(std::string("Claw") < text);
    EXPECT_TRUE(text == SharedText(std::string("Fang")));  // equal bytes in another store

    EXPECT_EQ(text + "!", "Fang!");
    EXPECT_EQ("Fire " + text, "Fire Fang");
    EXPECT_EQ(std::string("Fire ") + text + std::string("s"), "Fire Fangs");
    std::ostringstream out;
    out << text;
    EXPECT_EQ(out.str(), "Fang");

    std::map<std::string, int> byName{{"Fang", 1}};
    // The map has no transparent comparator, so at() needs a std::string and the text is converted
    // to a temporary one.
    EXPECT_EQ(byName.at(text), 1);
    const bool named = true;
    // The conditional compiles because just one side converts implicitly to the type of the other:
    // the text becomes a std::string. An implicit constructor from std::string would make it
    // ambiguous.
    const std::string chosen = named ? text : std::string("none");
    EXPECT_EQ(chosen, "Fang");
    const SharedText fallback = named ? SharedText() : "none";
    EXPECT_EQ(fallback, "");
}

TEST(SharedTextTest, TheEmptyTextOwnsNothingAndReadsAsEmpty) {
    const SharedText empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_EQ(empty, std::string());
    EXPECT_TRUE(SharedText("").empty());
    EXPECT_TRUE(SharedText(static_cast<const char*>(nullptr)).empty());
    EXPECT_TRUE(SharedTextPool::share("").empty());
}

TEST(SharedTextTest, APoolMakesEachDistinctTextOnce) {
    // Without a pool every text is made on its own.
    EXPECT_FALSE(SharedTextPool::share("bite").sharesBytesWith(SharedTextPool::share("bite")));

    const SharedTextPool pool;
    const SharedText first = SharedTextPool::share("bite");
    EXPECT_TRUE(SharedTextPool::share(std::string("bite")).sharesBytesWith(first));
    EXPECT_FALSE(SharedTextPool::share("bites").sharesBytesWith(first));
    // Enough distinct texts to grow the pool and its store past their first sizes.
    for (int i = 0; i < 5000; ++i) SharedTextPool::share("text " + std::to_string(i) + std::string(40, 'x'));
    // Growing must keep both the entry and its bytes in place, or a later lookup would no longer
    // share with first.
    EXPECT_TRUE(SharedTextPool::share("bite").sharesBytesWith(first));
    EXPECT_EQ(SharedTextPool::share("text 4321" + std::string(40, 'x')), "text 4321" + std::string(40, 'x'));
    {
        const SharedTextPool inner;
        EXPECT_FALSE(SharedTextPool::share("bite").sharesBytesWith(first));
    }
    EXPECT_TRUE(SharedTextPool::share("bite").sharesBytesWith(first));
}

}  // namespace
