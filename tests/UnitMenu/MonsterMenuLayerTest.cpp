/*
 * Drives the unit hub with simulated taps: for each of five labels it opens the hub afresh, taps
 * the middle of the label and checks the sound, the input lock and the screen that follows. The
 * table pairs a label's member name with a predicate on the shown screen, so one loop covers all
 * five. The deck entry has to stay last, because the checks after the loop read the state that its
 * tap leaves behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/UnitMenu/MonsterBoxLayer.h"
#include "Classes/UnitMenu/MonsterDeckLayer.h"
#include "Classes/UnitMenu/MonsterDisposalLayer.h"
#include "Classes/UnitMenu/MonsterEvolutionSelectLayer.h"
#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpBaseLayer.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;

class MonsterMenuLayerTest : public unittest::UnitMenuFixture {
protected:
    MonsterMenuLayer* openHub() {
        kiv::transitionTo("MonsterCCB/MonsterMenuLayer");
        testing::runFrames(2);
        return dynamic_cast<MonsterMenuLayer*>(shownScreen());
    }
    // The bounding box is given in the parent's coordinates, so the parent and not the node itself
    // has to convert its middle to world space.
    static engine::Vec2 centre(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
};

TEST_F(MonsterMenuLayerTest, EachEntryPlaysTheYesSoundAndMovesToItsScreenAfterTheOutro) {
    const std::vector<std::pair<const char*, std::function<bool()>>> entries = {
        {"powerUpLabel", [] { return dynamic_cast<MonsterPowerUpBaseLayer*>(shownScreen()) != nullptr; }},
        {"evolutionLabel", [] { return dynamic_cast<MonsterEvolutionSelectLayer*>(shownScreen()) != nullptr; }},
        {"disposalLabel", [] { return dynamic_cast<MonsterDisposalLayer*>(shownScreen()) != nullptr; }},
        {"boxLabel", [] { return dynamic_cast<MonsterBoxLayer*>(shownScreen()) != nullptr; }},
        {"deckLabel", [] { return dynamic_cast<MonsterDeckLayer*>(shownScreen()) != nullptr; }},
    };
    setBoxOfKinds({1, 2, 3});
    for (const auto& [label, moved] : entries) {
        MonsterMenuLayer* hub = openHub();
        ASSERT_NE(hub, nullptr) << label;
        EXPECT_EQ(assertionLines(), 0u);
        EXPECT_EQ(hub->getPageTitle(), "ユニット");
        // The count carries over from one entry to the next, so it is read again just before each
        // tap and compared by difference.
        const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
        testing::tap(centre(testing::findByMember(hub, label)));
        testing::step();
        EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1) << label;
        EXPECT_FALSE(inputEnabled()) << label;  // the outro plays first
        testing::runFor(0.4f);
        EXPECT_TRUE(moved()) << label;
        EXPECT_TRUE(inputEnabled()) << label;
    }
    // The deck entry took the copy the deck screen compares with.
    EXPECT_NE(dynamic_cast<MonsterDeckLayer*>(shownScreen()), nullptr);
    EXPECT_FALSE(player()->decksHasChanged());
    // Moving the current deck index is enough to count as a change, even though no deck's contents
    // are touched.
    player()->setCurrentDeckIndex(3);
    EXPECT_TRUE(player()->decksHasChanged());
}

}  // namespace
