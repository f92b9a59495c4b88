/*
 * Checks the block allocator behind the engine's values, mostly across threads: blocks may be
 * freed on another thread than the one that made them, and a thread that ends passes its free
 * blocks on. allocateMany and freeAll do the bulk work, and sets of addresses show whether a block
 * was handed out twice or came back. The last test looks at the same reuse from above, through
 * parsed JSON trees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValuePool.h"
#include "engine/json/Json.h"

namespace {

using engine::ValuePool;

std::vector<void*> allocateMany(std::size_t count, std::size_t size) {
    std::vector<void*> blocks;
    blocks.reserve(count);
    for (std::size_t block = 0; block < count; ++block) blocks.push_back(ValuePool::allocate(size));
    return blocks;
}

// The size must be the one the blocks were allocated with, since deallocate is told it again.
void freeAll(const std::vector<void*>& blocks, std::size_t size) {
    for (void* block : blocks) ValuePool::deallocate(block, size);
}

TEST(ValuePoolTest, BlocksFreedOnAnotherThreadAreNeverHandedOutTwice) {
    constexpr std::size_t kBlocks = 20000;
    constexpr std::size_t kSize = 24;
    const std::vector<void*> madeHere = allocateMany(kBlocks, kSize);
    std::vector<void*> madeThere;
    // The other thread frees this thread's blocks and makes its own while this one makes more.
    std::thread other([&] {
        freeAll(madeHere, kSize);
        madeThere = allocateMany(kBlocks, kSize);
    });
    const std::vector<void*> madeMeanwhile = allocateMany(kBlocks, kSize);
    other.join();

    // Only blocks still in use go in; those of madeHere were freed and may rightly come back. An
    // address handed out twice would collapse in the set and leave fewer than 40000.
    std::set<void*> live(madeThere.begin(), madeThere.end());
    live.insert(madeMeanwhile.begin(), madeMeanwhile.end());
    EXPECT_EQ(live.size(), 2 * kBlocks);
    for (void* block : live) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    }
    // Frees on a third thread, which made none of these blocks.
    std::thread([&] { freeAll(madeMeanwhile, kSize); }).join();
    freeAll(madeThere, kSize);
}

TEST(ValuePoolTest, AThreadThatEndsLeavesItsFreeBlocksToTheOthers) {
    if (!ValuePool::kPooled) GTEST_SKIP() << "the values come from the global allocator in this build";
    constexpr std::size_t kSize = 48;
    std::vector<void*> leftBehind;
    std::size_t keptByTheThread = 0;
    std::thread ending([&] {
        leftBehind = allocateMany(100, kSize);
        freeAll(leftBehind, kSize);
        // The count belongs to the calling thread, so it has to be read before this thread ends.
        keptByTheThread = ValuePool::freeBlocksOfThisThread();
    });
    ending.join();
    // At least, not exactly, since the thread may hold further free blocks beyond these 100.
    EXPECT_GE(keptByTheThread, leftBehind.size());

    std::set<void*> unseen(leftBehind.begin(), leftBehind.end());
    std::vector<void*> madeLater;
    std::thread later([&] {
        for (int attempt = 0; attempt < 10000 && !unseen.empty(); ++attempt) {
            madeLater.push_back(ValuePool::allocate(kSize));
            unseen.erase(madeLater.back());
        }
        // Freed only after the loop. Given back at once, the same block could be handed out again
        // and again and the others never seen.
        freeAll(madeLater, kSize);
    });
    later.join();
    EXPECT_TRUE(unseen.empty()) << unseen.size() << " blocks of the ended thread were not used again";
}

TEST(ValuePoolTest, BlocksLargerThanThePoolsComeFromTheGlobalAllocator) {
    constexpr std::size_t kLarge = ValuePool::kLargestBlock + 1;
    const std::size_t freeBefore = ValuePool::freeBlocksOfThisThread();
    void* large = ValuePool::allocate(kLarge);
    // Writes every byte, to show that the block really has the full size.
    std::fill_n(static_cast<unsigned char*>(large), kLarge, 0xAB);
    ValuePool::deallocate(large, kLarge);
    EXPECT_EQ(ValuePool::freeBlocksOfThisThread(), freeBefore);
}

TEST(ValuePoolTest, AValueKeptFromAParsedTreeOutlivesTheTreeUntouched) {
    engine::Dictionary* root = engine::json::parseDictionary(R"({"keep":{"name":"a name longer than a small string","ids":[1,2,3]},"drop":[4,5]})");
    ASSERT_NE(root, nullptr);
    engine::Dictionary* kept = root->getDictionary("keep");
    ASSERT_NE(kept, nullptr);
    // Must come before the drain, which frees the root and everything that only the tree was
    // holding.
    kept->retain();
    engine::AutoreleasePool::current().drain();

    // Later trees reuse the memory the first one gave back, never the kept value's.
    for (int round = 0; round < 50; ++round) {
        ASSERT_NE(engine::json::parseDictionary(R"({"keep":{"name":"other","ids":[9,9,9,9]},"drop":[0]})"), nullptr);
        engine::AutoreleasePool::current().drain();
    }
    // The one reference left is the test's own; the tree's went with the tree.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->stringValue("name"), "a name longer than a small string");
    ASSERT_NE(kept->getArray("ids"), nullptr);
    EXPECT_EQ(engine::json::write(kept->getArray("ids")), "[1,2,3]");
    kept->release();
}

}  // namespace
