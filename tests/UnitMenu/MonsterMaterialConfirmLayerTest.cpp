/*
 * Checks the dialog that asks for confirmation of the chosen material units. Units from the
 * player's box go into setMaterials, which places their faces, fits header and frame to the number
 * of rows and sums the sale prices. The answers come back through the delegate, here a host that
 * records them in order. The dialog only reports and stays visible after an answer.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmDelegate.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;

// Keeps the answers in the order they arrive, true for OK and false for a cancel, so a test can
// compare the whole sequence at once.
struct ConfirmHost : MonsterMaterialConfirmDelegate {
    void onMaterialConfirmed(MonsterMaterialConfirmLayer*, bool ok) override { answers.push_back(ok); }
    std::vector<bool> answers;
};

class MonsterMaterialConfirmLayerTest : public unittest::UnitMenuFixture {
protected:
    MonsterMaterialConfirmLayer* showConfirmation() {
        auto* confirmation = dynamic_cast<MonsterMaterialConfirmLayer*>(
            kiv::createNodeFromCCB("MonsterCCB/MonsterMaterialConfirmLayer"));
        if (confirmation == nullptr) return nullptr;
        // Set before the layer can receive a touch, so no answer is lost.
        confirmation->setDelegate(&host);
        scene->addChild(confirmation);
        testing::step();
        return confirmation;
    }
    // Replaces the box, so the units of an earlier call are no longer the ones in it.
    static std::vector<kiv::Kiv*> unitsOfKinds(const std::vector<int>& kinds) {
        setBoxOfKinds(kinds);
        return box();
    }

    // The dialog is given a pointer to this member. Each test has a fresh fixture, so the answers
    // start empty.
    ConfirmHost host;
};

// Faces stand 100 apart and each row is centred on 0, so five faces run from -200 to 200. Above
// five, the upper row takes the larger half: seven faces give four above, from -150 to 150, and
// three below, from -100 to 100. With a single row the header moves down by 100 and the frame
// loses 100 in height.
TEST_F(MonsterMaterialConfirmLayerTest, TheFacesFormOneRowUpToFiveAndTwoRowsAboveWithTheFrameFollowing) {
    MonsterMaterialConfirmLayer* confirmation = showConfirmation();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    const engine::Size laidOut = confirmation->getLaidOutFrameSize();
    // One row takes 100 off the height, so a smaller frame would leave nothing to compare.
    ASSERT_GT(laidOut.height, 100);

    struct Case {
        int count;
        std::vector<std::pair<float, float>> places;  // of the shown faces, in order
        float headerY;
        float frameHeight;
    };
    const float full = laidOut.height;
    const std::vector<Case> cases = {
        {1, {{0, 0}}, -100, full - 100},
        {5, {{-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}, -100, full - 100},
        {6, {{-100, 100}, {0, 100}, {100, 100}, {-100, 0}, {0, 0}, {100, 0}}, 0, full},
        {7, {{-150, 100}, {-50, 100}, {50, 100}, {150, 100}, {-100, 0}, {0, 0}, {100, 0}}, 0, full},
        {10, {{-200, 100}, {-100, 100}, {0, 100}, {100, 100}, {200, 100},
              {-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}, 0, full},
        {3, {{-100, 0}, {0, 0}, {100, 0}}, -100, full - 100},  // after ten: the size restored first
    };
    for (const Case& c : cases) {
        // All units but the first are of one kind, so the first face can be recognised by its own
        // width at the end.
        std::vector<int> kinds(static_cast<std::size_t>(c.count), 6);
        kinds[0] = 1;
        confirmation->setMaterials(unitsOfKinds(kinds));
        // Goes over all the faces and not just the used ones, so the three units that follow the
        // ten also prove that the seven spare faces are hidden again.
        for (int i = 0; i < MonsterMaterialConfirmLayer::kMaxFaces; ++i) {
            engine::Sprite* face = confirmation->getFaceIcon(i);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->isVisible(), i < c.count) << c.count << " face " << i;
            if (i >= c.count) continue;
            EXPECT_FLOAT_EQ(face->getPositionX(), c.places[static_cast<std::size_t>(i)].first) << c.count << " face " << i;
            EXPECT_FLOAT_EQ(face->getPositionY(), c.places[static_cast<std::size_t>(i)].second) << c.count << " face " << i;
        }
        EXPECT_FLOAT_EQ(confirmation->getHeader()->getPositionY(), c.headerY) << c.count;
        EXPECT_FLOAT_EQ(confirmation->getFrameSprite()->getContentSize().height, c.frameHeight) << c.count;
        // The parent has to follow the frame's height, or what is placed relative to it would no
        // longer fit the frame.
        EXPECT_FLOAT_EQ(confirmation->getFrameSprite()->getParent()->getContentSize().height, c.frameHeight) << c.count;
        EXPECT_FLOAT_EQ(confirmation->getFrameSprite()->getContentSize().width, laidOut.width) << c.count;
    }
    // The faces are the units' own, and the coin label sums their sale prices (base price x level).
    EXPECT_EQ(confirmation->getFaceIcon(0)->getContentSize().width, 101);
    auto* coin = dynamic_cast<engine::Label*>(testing::findByMember(confirmation, "coinLabel"));
    ASSERT_NE(coin, nullptr);
    // The sum belongs to the last case, one unit of kind 1 and two of kind 6; prices from earlier
    // cases must not be carried over.
    EXPECT_EQ(coin->getString(), "100");
}

TEST_F(MonsterMaterialConfirmLayerTest, OkAndCancelReportWithTheirSoundsAndAnOutsideTouchCancelsOnlyWhileShown) {
    MonsterMaterialConfirmLayer* confirmation = showConfirmation();
    ASSERT_NE(confirmation, nullptr);
    confirmation->setMaterials(unitsOfKinds({1, 2}));
    confirmation->setTitleLabel("確認");
    confirmation->setBodyLabel("レアユニットが含まれています。");
    EXPECT_NE(testing::findByText(confirmation, "レアユニットが含まれています。"), nullptr);

    // A hidden dialog is still in the scene, so it has to ignore the touch itself. The same point
    // cancels further down, once the dialog is shown.
    confirmation->setVisible(false);
    testing::tap(engine::Vec2(10, 10));
    testing::step();
    EXPECT_TRUE(host.answers.empty());

    confirmation->setVisible(true);
    engine::Node* body = testing::findByMember(confirmation, "PopUp");
    const engine::Rect inside = body->getBoundingBox();
    // The bounding box is in the coordinates of the parent, so the parent converts the point. It
    // lies 5 inside the left edge at half height, which counts as inside the dialog and must not
    // cancel.
    testing::tap(body->getParent()->convertToWorldSpace(engine::Vec2(inside.getMinX() + 5, inside.getMidY())));
    testing::step();
    EXPECT_TRUE(host.answers.empty());

    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    ASSERT_TRUE(testing::tap(testing::findByMember(confirmation, "okButton")));
    testing::step();
    ASSERT_TRUE(testing::tap(testing::findByMember(confirmation, "cancelButton")));
    testing::step();
    testing::tap(engine::Vec2(10, 10));
    testing::step();
    // The order is OK, the cancel button, then the touch outside. The last two are the same answer
    // with the same sound, hence two more plays of se_no below.
    EXPECT_EQ(host.answers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 2);
    // The confirmation leaves hiding to its host.
    EXPECT_TRUE(confirmation->isVisible());

    // Without a delegate a tap on OK must be harmless, and the host hears nothing more: the three
    // answers stay three.
    confirmation->setDelegate(nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(confirmation, "okButton")));
    testing::step();
    EXPECT_EQ(host.answers.size(), 3u);
}

}  // namespace
