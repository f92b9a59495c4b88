/*
 * Checks the engine's value classes: typed lookups in dictionaries and arrays, number conversions,
 * ordering, reference counts and the freeing of deep nesting. The create() functions hand their
 * values to the autorelease pool, so a fresh value counts one reference until the fixture drains
 * the pool after the test, and each container slot adds one more. The reference counts expected
 * below are built from these two parts. Only the nesting test uses new and releases by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace {

using engine::Array;
using engine::Bool;
using engine::Dictionary;
using engine::Number;
using engine::String;

class ValueTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};

// Tells which typed getter must find the value; None stands for a stored null and for a missing
// entry alike.
enum class Kind { Dictionary, Array, String, Number, Bool, None };

// One value under the same key in a dictionary and at the same index in an array; "absent" is
// only looked up, never stored.
struct LookupCase {
    std::string key;
    Kind kind;
    int intResult;
    double doubleResult;
    std::string stringResult;
    bool boolResult;
};

// Looked up with the defaults 42, 4.5, "default" and true.
const std::vector<LookupCase> kLookupCases = {
    {"dictionary", Kind::Dictionary, 42, 4.5, "default", true},
    {"array", Kind::Array, 42, 4.5, "default", true},
    {"string", Kind::String, 42, 4.5, "7", true},
    {"number", Kind::Number, -3, -3.75, "default", true},
    {"zero", Kind::Number, 0, 0.0, "default", true},
    {"false", Kind::Bool, 42, 4.5, "default", false},
    {"true", Kind::Bool, 42, 4.5, "default", true},
    {"null", Kind::None, 42, 4.5, "default", true},
    {"absent", Kind::None, 42, 4.5, "default", true},
};

engine::Ref* makeValue(const std::string& key) {
    if (key == "dictionary") return Dictionary::create();
    if (key == "array") return Array::create();
    if (key == "string") return String::create("7");
    if (key == "number") return Number::create(-3.75);
    if (key == "zero") return Number::create(0);
    if (key == "false") return Bool::create(false);
    if (key == "true") return Bool::create(true);
    // Reached for "null", which is stored as an empty entry; "absent" is skipped before it gets
    // here.
    return nullptr;
}

// Serves both containers: the key is a string for the dictionary and an index for the array.
template <class Container, class Key>
void expectLookups(const Container& container, const Key& key, const LookupCase& expected) {
    EXPECT_EQ(container.getDictionary(key) != nullptr, expected.kind == Kind::Dictionary);
    EXPECT_EQ(container.getArray(key) != nullptr, expected.kind == Kind::Array);
    EXPECT_EQ(container.getString(key) != nullptr, expected.kind == Kind::String);
    EXPECT_EQ(container.getNumber(key) != nullptr, expected.kind == Kind::Number);
    EXPECT_EQ(container.getBool(key) != nullptr, expected.kind == Kind::Bool);
    // These defaults must match the ones the table was written for. The "string" row shows the
    // rule: its "7" is not parsed, so intValue still gives 42.
    EXPECT_EQ(container.intValue(key, 42), expected.intResult);
    EXPECT_EQ(container.doubleValue(key, 4.5), expected.doubleResult);
    EXPECT_EQ(container.stringValue(key, "default"), expected.stringResult);
    EXPECT_EQ(container.boolValue(key, true), expected.boolResult);
}

TEST_F(ValueTest, TypedLookupsTreatWrongTypeNullAndAbsentAlike) {
    Dictionary* dictionary = Dictionary::create();
    Array* array = Array::create();
    for (const auto& lookup : kLookupCases) {
        // This row is the last in the table, so leaving it out makes its index 8 equal to the
        // array's count of 8.
        if (lookup.key == "absent") continue;
        dictionary->set(makeValue(lookup.key), lookup.key);
        array->add(makeValue(lookup.key));
    }
    // The null entry is really there, even though the typed lookups below cannot tell it from a
    // missing one.
    ASSERT_TRUE(dictionary->has("null"));
    for (std::size_t index = 0; index < kLookupCases.size(); ++index) {
        const LookupCase& lookup = kLookupCases[index];
        SCOPED_TRACE(lookup.key);
        expectLookups(*dictionary, lookup.key, lookup);
        expectLookups(*array, index, lookup);  // "absent" is the index one past the end
    }
    // The defaults of the defaults.
    EXPECT_EQ(dictionary->intValue("absent"), 0);
    EXPECT_EQ(dictionary->doubleValue("absent"), 0.0);
    EXPECT_EQ(dictionary->stringValue("absent"), "");
    EXPECT_FALSE(array->boolValue(99));
}

TEST_F(ValueTest, IntegerReadersTruncateTowardZeroSaturateAndReadNanAsZero) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int asInt;
        std::int64_t asInt64;
    };
    // The rows sit on both sides of each limit. 2147483647.9 is cut to the largest int and still
    // fits, while 2147483648.0 is the first value that has to be clamped as an int, yet is exact
    // as an int64. The same happens at 2^63, where the next double below is 1024 less.
    const std::vector<Case> cases = {
        {3.99, 3, 3},
        {-3.99, -3, -3},
        {-0.5, 0, 0},
        {2147483647.9, kIntMax, 2147483647},
        {2147483648.0, kIntMax, 2147483648},
        {-2147483648.9, kIntMin, -2147483648},
        {-2147483649.0, kIntMin, -2147483649},
        {1e10, kIntMax, 10000000000},
        {9223372036854775808.0, kIntMax, kInt64Max},  // 2^63
        {9223372036854774784.0, kIntMax, 9223372036854774784},  // the largest double below 2^63
        {-9223372036854775808.0, kIntMin, kInt64Min},
        {-1e19, kIntMin, kInt64Min},
        {kInfinity, kIntMax, kInt64Max},
        {-kInfinity, kIntMin, kInt64Min},
        {std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Number* number = Number::create(c.value);
        EXPECT_EQ(number->intValue(), c.asInt);
        EXPECT_EQ(number->int64Value(), c.asInt64);
    }
    EXPECT_FLOAT_EQ(Number::create(0.1)->floatValue(), 0.1f);
}

// Collects the keys by iterating, so the order seen by a loop can be compared with that of keys().
std::vector<std::string> keysOf(const Dictionary& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) keys.push_back(key);
    return keys;
}

TEST_F(ValueTest, DictionaryKeepsInsertionOrderAndMovesAReplacedKeyToTheEnd) {
    Dictionary* dictionary = Dictionary::create();
    String* first = String::create("first");
    dictionary->set(first, "a");
    dictionary->set(Number::create(2), "b");
    dictionary->set(nullptr, "c");
    // One reference is the pool's and one the dictionary's.
    EXPECT_EQ(first->getReferenceCount(), 2u);

    String* second = String::create("second");
    dictionary->set(second, "a");
    EXPECT_EQ(first->getReferenceCount(), 1u);  // the replaced value is released
    EXPECT_EQ(dictionary->count(), 3u);
    // Replacing "a" drops its old place and appends it, so it follows "c", whose null value still
    // holds a place.
    EXPECT_EQ(keysOf(*dictionary), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(dictionary->keys(), keysOf(*dictionary));
    EXPECT_EQ(dictionary->get("a"), second);

    EXPECT_TRUE(dictionary->has("c"));
    // A null from get() does not tell an empty entry from a missing key; has() does.
    EXPECT_EQ(dictionary->get("c"), nullptr);
    EXPECT_FALSE(dictionary->has("missing"));

    EXPECT_TRUE(dictionary->remove("a"));
    EXPECT_FALSE(dictionary->remove("a"));
    EXPECT_EQ(second->getReferenceCount(), 1u);
    dictionary->set(second, "a");  // a removed key comes back at the end
    dictionary->set(second, "a");  // the same value again keeps it alive
    // Still the pool's and the dictionary's one each: setting the value twice neither adds a third
    // reference nor loses the second.
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(keysOf(*dictionary), (std::vector<std::string>{"b", "c", "a"}));

    dictionary->clear();
    EXPECT_EQ(dictionary->count(), 0u);
    EXPECT_FALSE(dictionary->has("b"));
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST_F(ValueTest, DictionaryLooksUpEveryKeyOfALargeDictionaryAfterReplacementsAndRemovals) {
    Dictionary* dictionary = Dictionary::create();
    constexpr int kKeys = 5000;
    for (int i = 0; i < kKeys; ++i) dictionary->set(Number::create(i), "key" + std::to_string(i));
    // Removes the 2500 even keys, which leaves gaps all through the insertion order.
    for (int i = 0; i < kKeys; i += 2) dictionary->remove("key" + std::to_string(i));
    // Replaces keys 1, 5, 9 and so on up to 4997, which moves them behind the untouched keys 3, 7,
    // 11 and so on.
    for (int i = 1; i < kKeys; i += 4) dictionary->set(Number::create(-i), "key" + std::to_string(i));
    ASSERT_EQ(dictionary->count(), static_cast<std::size_t>(kKeys / 2));
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        // For example, key4 was removed and gives the default -1, key5 was replaced and gives -5,
        // and key7 still gives 7.
        const int expected = i % 2 == 0 ? -1 : (i % 4 == 1 ? -i : i);
        ASSERT_EQ(dictionary->intValue(key, -1), expected) << key;
    }
    // The replaced keys follow the untouched ones.
    EXPECT_EQ(dictionary->keys().front(), "key3");
    // The last key replaced was 5000 - 3 = 4997.
    EXPECT_EQ(dictionary->keys().back(), "key" + std::to_string(kKeys - 3));
}

TEST_F(ValueTest, ArrayKeepsSlotsInPlaceAndRetainsItsValues) {
    Array* array = Array::create();
    String* a = String::create("a");
    Number* b = Number::create(1);
    array->add(a);
    array->add(nullptr);
    array->add(b);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->at(1), nullptr);
    // Index 3 is one past the end and reads as null, just like the empty slot at 1.
    EXPECT_EQ(array->at(3), nullptr);
    EXPECT_EQ(array->indexOf(b), 2);
    // Searching for null finds the empty slot, so null counts as a value here.
    EXPECT_EQ(array->indexOf(nullptr), 1);
    EXPECT_EQ(array->indexOf(Bool::create(true)), -1);

    EXPECT_TRUE(array->insert(b, 0));
    EXPECT_TRUE(array->insert(a, 4));  // at the end
    // With five slots, index 5 would still append; 6 would leave a hole and is refused.
    EXPECT_FALSE(array->insert(a, 6));
    std::vector<engine::Ref*> slots(array->begin(), array->end());
    EXPECT_EQ(slots, (std::vector<engine::Ref*>{b, a, nullptr, b, a}));

    EXPECT_TRUE(array->remove(b));  // the first one only
    EXPECT_TRUE(array->contains(b));
    // Takes out the empty slot: after the removal above the array is a, null, b, a.
    EXPECT_TRUE(array->removeAt(1));
    // Three slots are left, so index 3 is already past the end.
    EXPECT_FALSE(array->removeAt(3));
    slots.assign(array->begin(), array->end());
    EXPECT_EQ(slots, (std::vector<engine::Ref*>{a, b, a}));
    // Two slots and the pool hold a; one slot and the pool hold b.
    EXPECT_EQ(a->getReferenceCount(), 3u);
    EXPECT_EQ(b->getReferenceCount(), 2u);

    array->clear();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

// Counts its live instances, to show that a container frees what it holds.
class Tracked : public engine::Ref {
public:
    Tracked() { ++live; }
    ~Tracked() override { --live; }
    static inline int live = 0;
};

TEST_F(ValueTest, DeeplyNestedContainersAreFreedWithoutRecursion) {
    // Built from the inside out: arrays and dictionaries in turn around one tracked leaf.
    constexpr int kDepth = 200000;
    // Made with new and not create(), so that no pool holds a reference and the loop decides alone
    // when each object goes.
    engine::Ref* inner = new Tracked;
    for (int level = 0; level < kDepth; ++level) {
        engine::Ref* outer = nullptr;
        if (level % 2 == 0) {
            auto* array = new Array;
            array->add(inner);
            outer = array;
        } else {
            auto* dictionary = new Dictionary;
            dictionary->set(inner, "next");
            outer = dictionary;
        }
        // The new container has retained the inner object, so giving up this reference leaves the
        // container as its only owner.
        inner->release();
        inner = outer;
    }
    // The leaf must have lived through all the releases in the loop.
    ASSERT_EQ(Tracked::live, 1);
    // Drops the only reference to the outermost container, which must bring down the whole chain
    // to the leaf.
    inner->release();
    EXPECT_EQ(Tracked::live, 0);
}

}  // namespace
