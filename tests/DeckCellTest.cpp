/*
 * Loads two units and one leader skill as master data, binds a deck cell to loose engine nodes and
 * reads back what the cell wrote into them. The three setKiv calls run on the same cell, so each
 * block starts from what the previous one left showing, and the order of the blocks matters. The
 * nodes have to be bound before the first unit is set.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/DeckLeaderCell.h"
#include "Classes/Kiv.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"
#include "tests/TestResourceFiles.h"

namespace {

// The skill is found by its id 200, not by its key "a". Unit 11 has no leader_skill_id and a
// max_lv of 1, so it covers both the missing skill and the level cap with no experience at all.
const char* const kMasters = R"({
  "leader_skills": {"a": {"id": 200, "name": "Lead", "description": "Attack +10%"}},
  "kivs": {
    "10": {"id": 10, "name": "Ember", "max_lv": 50, "xp_type": 1000000, "cost": 12, "leader_skill_id": 200},
    "11": {"id": 11, "name": "Ash", "max_lv": 1, "xp_type": 1000000, "cost": 7}
  }
})";

struct SlotNodes {
    engine::Sprite* face = engine::Sprite::create();
    engine::Label* level = engine::Label::createWithSystemFont("", "Arial", 20);
    engine::Label* cost = engine::Label::createWithSystemFont("", "Arial", 20);
    engine::Label* skillName = engine::Label::createWithSystemFont("", "Arial", 20);
    engine::Label* skillText = engine::Label::createWithSystemFont("", "Arial", 20);
};

TEST(DeckCellTest, TheLeaderSlotShowsIconLevelCostAndLeaderSkill) {
    engine::testing::Harness harness;
    ASSERT_TRUE(kivtest::loadMasterData(kMasters));
    // The two pictures differ only in size, so the width of the face node tells which file was
    // loaded.
    kivtest::writeFile(harness.resourcePath(), "square_face/square_fellow_face_10.png", kivtest::pngHeader(64, 64));
    kivtest::writeFile(harness.resourcePath(), "square_face/square_fellow_face_11.png", kivtest::pngHeader(32, 32));

    SlotNodes nodes;
    DeckLeaderCell cell;
    cell.bindNodes(nodes.face, nodes.level, nodes.cost);
    cell.bindLeaderSkillLabels(nodes.skillName, nodes.skillText);

    cell.setKiv(kiv::Kiv::createWithExp(10, 0, 1, 0, 0));
    EXPECT_EQ(nodes.level->getString(), "Lv.1");
    EXPECT_EQ(nodes.cost->getString(), "12");
    EXPECT_EQ(nodes.skillName->getString(), "Lead");
    EXPECT_EQ(nodes.skillText->getString(), "Attack +10%");
    EXPECT_FLOAT_EQ(nodes.face->getContentSize().width, 64);

    // A unit at its maximum level and without leader skill.
    cell.setKiv(kiv::Kiv::createWithExp(11, 0, 1, 0, 0));
    EXPECT_EQ(nodes.level->getString(), "MAX");
    EXPECT_EQ(nodes.cost->getString(), "7");
    EXPECT_EQ(nodes.skillName->getString(), "なし");
    EXPECT_FLOAT_EQ(nodes.face->getContentSize().width, 32);

    // An empty slot leaves what is shown.
    cell.setKiv(nullptr);
    EXPECT_EQ(nodes.level->getString(), "MAX");
    kivtest::clearMasterData();
}

}  // namespace
