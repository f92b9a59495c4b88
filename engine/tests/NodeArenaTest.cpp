#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/NodeArena.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

using engine::NodeArena;

std::uintptr_t address(const void* block) { return reinterpret_cast<std::uintptr_t>(block); }

TEST(NodeArenaTest, BlocksMadeOneAfterAnotherLieTogetherEachOnALineBoundary) {
    NodeArena arena;
    // A cell as a layout makes it: the cell, then its labels and sprites; 300 rounds up to 320.
    const std::array<std::size_t, 6> sizes{576, 512, 320, 300, 320, 64};
    std::vector<char*> blocks;
    for (std::size_t size : sizes) {
        auto* block = static_cast<char*>(arena.allocate(size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(address(block) % NodeArena::kAlignment, 0u);
        std::memset(block, 0x5a, size);  // the whole block is usable
        blocks.push_back(block);
    }
    const std::array<std::size_t, 6> taken{576, 512, 320, 320, 320, 64};
    for (std::size_t i = 1; i < blocks.size(); ++i) EXPECT_EQ(blocks[i], blocks[i - 1] + taken[i - 1]) << i;
    EXPECT_EQ(address(blocks.front()) % NodeArena::kChunkBytes, 0u);
    EXPECT_EQ(arena.chunkCount(), 1u);
}

TEST(NodeArenaTest, AFreedBlockServesTheNextBlockOfItsSizeOnly) {
    NodeArena arena;
    void* sprite = arena.allocate(320);
    void* label = arena.allocate(512);
    arena.deallocate(sprite, 320);
    void* otherLabel = arena.allocate(512);
    EXPECT_NE(otherLabel, sprite);
    EXPECT_NE(otherLabel, label);
    EXPECT_EQ(arena.allocate(300), sprite);  // the same 320-byte class
    // Freed in turn, the blocks of one size come back last freed first.
    arena.deallocate(label, 512);
    arena.deallocate(otherLabel, 512);
    EXPECT_EQ(arena.allocate(512), otherLabel);
    EXPECT_EQ(arena.allocate(512), label);
}

TEST(NodeArenaTest, AFullChunkIsFollowedByANewOne) {
    NodeArena arena;
    constexpr std::size_t kPerChunk = NodeArena::kChunkBytes / NodeArena::kLargestBlock;
    std::vector<char*> blocks;
    for (std::size_t i = 0; i <= kPerChunk; ++i) blocks.push_back(static_cast<char*>(arena.allocate(NodeArena::kLargestBlock)));
    EXPECT_EQ(arena.chunkCount(), 2u);
    char* last = blocks.back();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(address(last) % NodeArena::kChunkBytes, 0u);
    // The new chunk is not the old one's end (the blocks never overlap).
    for (std::size_t i = 0; i < kPerChunk; ++i) {
        EXPECT_TRUE(last >= blocks[i] + NodeArena::kLargestBlock || last + NodeArena::kLargestBlock <= blocks[i]);
    }
}

// A node too large for the arena.
struct alignas(64) LargeNode : engine::Node {
    std::array<char, NodeArena::kLargestBlock> payload{};
};

TEST(NodeArenaTest, NodesOfEveryKindAreMadeThereAndGiveTheirBlockBack) {
    if (!NodeArena::kPooled) GTEST_SKIP() << "nodes come from the global allocator in this build";
    for (auto make : {+[]() -> engine::Node* { return new engine::Node(); },
                      +[]() -> engine::Node* { return new engine::Sprite(); },
                      +[]() -> engine::Node* { return new engine::Label(); }}) {
        engine::Node* first = make();
        first->release();
        engine::Node* again = make();
        EXPECT_EQ(again, first);  // released through the base: the block went back with its size
        again->release();
    }
    auto* large = new LargeNode();
    EXPECT_EQ(address(large) % alignof(LargeNode), 0u);
    large->payload.back() = 1;
    large->release();
}

}  // namespace
