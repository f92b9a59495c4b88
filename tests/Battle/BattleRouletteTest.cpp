/*
 * Steps the packaged roulette through its frames and checks where the reel stops, what its cells
 * show and how they wrap round. The constructor shows the layer, takes its container as the reel
 * and assigns the flash effect; a test then calls setKiv to fill the cells before it rolls. A
 * cell's place in the view is the reel's offset plus the cell's own, and the reel moves towards
 * negative y, so cells that sink too far have to be moved back up.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/Battle/BattleRouletteCell.h"
#include "Classes/Battle/BattleRouletteContainer.h"
#include "Classes/Battle/BattleRouletteLayer.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "tests/Battle/BattlePanelFixture.h"

namespace {

namespace testing = engine::testing;

constexpr float kCell = 60;     // the packaged cell's height
constexpr float kMargin = 60;   // (view 180 - cell 60) / 2

class BattleRouletteTest : public kivtest::BattlePanelFixture {
protected:
    BattleRouletteTest() {
        roulette = show<BattleRouletteLayer>("Battle/BattleRouletteLayer");
        reel = roulette->getContainer();
        roulette->assignFlashEffect("battleEffects/dice_shine/dice_shine.sam");
    }

    // Where the cell's bottom is in the view, whose height is 180.
    float inView(int cell) const { return reel->getPositionY() + reel->getCell(cell)->getPositionY(); }
    // The wrap line is three cells below the view's bottom, at -180, with 0.01 of slack for float
    // rounding. A cell that was not moved up in time would sink past it.
    bool everyCellAboveTheWrapLine() const {
        for (int cell = 0; cell < BattleRouletteContainer::kCells; ++cell) {
            if (inView(cell) < -3 * kCell - 0.01f) return false;
        }
        return true;
    }

    BattleRouletteLayer* roulette = nullptr;
    BattleRouletteContainer* reel = nullptr;
};

// A missing node counts as hidden, so callers can pass a getter's result without a null test.
bool shown(const engine::Node* node) { return node != nullptr && node->isVisible(); }

// Where a roll lands, which frame it shows, and whether the flash enlarges the landed icon.
struct RollCase {
    int result;
    float duration;
    int cell;
    bool skillFrame;
    bool combinationFrame;
    bool iconEnlarged;
};

TEST_F(BattleRouletteTest, ARollLandsExactlyAfterItsDurationWithItsCellCentred) {
    // The cell is the result modulo 8: 22 gives 6, 7 gives 7, 16 gives 0 and 17 gives 1. Cell 6
    // brings up the skill frame and cell 7 the combination frame; cell 0 is the case whose icon
    // keeps its size.
    const std::vector<RollCase> cases = {
        {22, 1.5f, 6, true, false, true},
        {7, 1.0f, 7, false, true, true},
        {16, 1.1f, 0, false, false, false},
        {17, 1.1f, 1, false, false, true},
    };
    for (const RollCase& roll : cases) {
        SCOPED_TRACE("rollTo " + std::to_string(roll.result));
        roulette->setKiv(units.make(1));
        roulette->rollTo(roll.result, roll.duration);
        EXPECT_EQ(shown(roulette->getSkillFrame()), roll.skillFrame);
        EXPECT_EQ(shown(roulette->getCombinationSkillFrame()), roll.combinationFrame);
        EXPECT_EQ(reel->getStoppedCellIndex(), roll.cell);
        // The reel's first frame is its time 0; duration seconds of frames later it has landed.
        const float landing = -kCell * static_cast<float>(roll.result) + kMargin;
        // Rolling to 22 must end at -60 * 22 + 60 = -1260. The next case ends at -360, so the
        // target depends on the result alone and not on where the last roll stopped. For 1.5
        // seconds the reel must still be off its target after 90 frames and on it after the 91st.
        testing::step();
        testing::runFor(roll.duration - 1.0f / 60);
        EXPECT_GT(std::abs(reel->getPositionY() - landing), 0.01f);
        testing::step();
        EXPECT_NEAR(reel->getPositionY(), landing, 0.01f);
        EXPECT_NEAR(inView(roll.cell), kMargin, 0.01f);
        roulette->runFlashEffect();
        testing::runFor(0.2f);
        EXPECT_TRUE(shown(roulette->getFlash()));
        EXPECT_GT(roulette->getScale(), 1.0f);
        for (int cell = 0; cell < BattleRouletteContainer::kCells; ++cell) {
            const bool enlarged = reel->getCell(cell)->getIcon()->getScale() > 1.0f;
            EXPECT_EQ(enlarged, roll.iconEnlarged && cell == roll.cell) << "cell " << cell;
        }
        testing::runFor(1.0f);
        EXPECT_FALSE(shown(roulette->getFlash()));
        EXPECT_FLOAT_EQ(roulette->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(roulette->getPositionX(), 0);
        // The next case expects every icon but the landed one at normal size, so the enlarged one
        // is set back by hand.
        for (int cell = 0; cell < BattleRouletteContainer::kCells; ++cell) reel->getCell(cell)->getIcon()->setScale(1);
    }
}

TEST_F(BattleRouletteTest, BlindedSlotsShowMissAndRanksPickTheBackground) {
    BattleKiv* unit = units.make(1);
    roulette->setKiv(unit);
    // Ember's slots: ranks 4, 5, 9, 1, 10, 0.
    const std::array<std::string, 6> backgrounds = {"", "Battle/images/rouletteCell_bg_02.png",
                                                    "Battle/images/rouletteCell_bg_02.png", "",
                                                    "Battle/images/rouletteCell_bg_01.png", ""};
    // Ranks 5 and 9 share one background, 10 has another, and 4, 1 and 0 have none. An empty file
    // name must go together with a hidden sprite, while the icon shows either way.
    for (int slot = 0; slot < 6; ++slot) {
        BattleRouletteCell* cell = reel->getCell(slot);
        EXPECT_EQ(cell->getBgImageFile(), backgrounds[static_cast<std::size_t>(slot)]) << slot;
        EXPECT_EQ(shown(cell->getBgImage()), !backgrounds[static_cast<std::size_t>(slot)].empty()) << slot;
        EXPECT_TRUE(shown(cell->getIcon())) << slot;
    }
    EXPECT_EQ(reel->getCell(6)->getNameLabel()->getString(), "Flame Burst");
    EXPECT_EQ(reel->getCell(7)->getNameLabel()->getString(), "Twin Flame");
    EXPECT_FLOAT_EQ(roulette->getScroll()->getContentOffset().y, -kCell / 2);

    // Flags 2 and 4 are set. Both slots had a background and an icon before, so the checks below
    // see them taken away, while slot 1 keeps its name.
    unit->setBlindStatus(kivtest::array("[false, false, true, false, true]"));
    roulette->setKiv(unit);
    for (int slot : {2, 4}) {
        BattleRouletteCell* cell = reel->getCell(slot);
        EXPECT_EQ(cell->getNameLabel()->getString(), "ミス") << slot;
        EXPECT_FALSE(shown(cell->getBgImage())) << slot;
        EXPECT_FALSE(shown(cell->getIcon())) << slot;
    }
    EXPECT_EQ(reel->getCell(1)->getNameLabel()->getString(), "shield");

    roulette->setSmall(true);
    roulette->setKiv(units.make(2));
    EXPECT_EQ(reel->getCell(1)->getBgImageFile(), "Battle/images/rouletteCell_bg_02_small.png");
    EXPECT_FLOAT_EQ(reel->getCell(1)->getIcon()->getScale(), 0.5f);
}

TEST_F(BattleRouletteTest, CellsWrapAsTheReelMovesAndTheEndlessSpinNeverJumpsBack) {
    roulette->setKiv(units.make(1));
    roulette->rollTo(30, 2.0f);
    // Two seconds are 120 frames; the extra ones check that the reel stays put once it has landed.
    for (int frame = 0; frame < 130; ++frame) {
        testing::step();
        ASSERT_TRUE(everyCellAboveTheWrapLine()) << "frame " << frame;
    }
    EXPECT_NEAR(inView(30 % 8), kMargin, 0.01f);

    roulette->rollForever();
    float previous = reel->getPositionY();
    // The spin is sampled 402 times, four times a second, and each position must be strictly lower
    // than the last. A reset of the reel to its start would raise it and fail.
    for (float elapsed = 0; elapsed < 100.5f; elapsed += 0.25f) {
        testing::runFor(0.25f);
        const float now = reel->getPositionY();
        ASSERT_LT(now, previous) << "at " << elapsed;
        ASSERT_TRUE(everyCellAboveTheWrapLine()) << "at " << elapsed;
        previous = now;
    }
}

}  // namespace
