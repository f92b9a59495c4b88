/*
 * Drives the unit detail screen in a running engine and reads the result off its widgets, looked
 * up by their layout member names. The tests reach the screen in two ways: read from its layout
 * and added to the fixture's scene, or opened through showMonsterInfoFromBox, which pushes a scene
 * of its own in a fade. Either way the unit comes from the player's box, so the box is set before
 * a unit is handed over. Taps on the opened screen have to wait for the fade to end, because input
 * is off until then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/Guild/Team.h"
#include "Classes/KivScene.h"
#include "Classes/QVScene.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/core/TransitionFade.h"
#include "engine/json/Json.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"
#include "tests/support/MemberText.h"

namespace {

namespace testing = engine::testing;

class MonsterInfoLayerTest : public unittest::UnitMenuFixture {
protected:
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // A member that is not found counts as hidden, so a false result does not prove that the
    // widget exists.
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
    // Returns -1 for a member that is not found, a value outside the 0 to 1 that the bars are
    // expected to show.
    static float scaleX(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr ? node->getScaleX() : -1;
    }
    // A layer read from the packaged layout and filled, in the running scene.
    MonsterInfoLayer* filled(kiv::Kiv* unit) {
        // The cast gives null both when nothing was loaded and when the root is of another class,
        // so callers assert on the result before using it.
        auto* layer = dynamic_cast<MonsterInfoLayer*>(kiv::createNodeFromCCB("MonsterCCB/MonsterInfoLayer"));
        if (layer == nullptr) return nullptr;
        layer->setKiv(unit);
        scene->addChild(layer);
        return layer;
    }
    // Opens the detail screen of box position 0 above the running scene and lets the fade end.
    MonsterInfoLayer* openFromBox() {
        MonsterInfoLayer* layer = MonsterInfoLayer::showMonsterInfoFromBox(0);
        // The extra 0.05 s carries the clock past the end of the fade. Input is off until the
        // scene has entered, so a tap sent earlier would not reach the screen.
        testing::runFor(MonsterInfoLayer::kFadeSeconds + 0.05f);
        return layer;
    }
    // Gives the player's team a building that multiplies the hit points of fire units by 1.1. A
    // fire unit with 300 hit points gains 30, shown as "(+30)", while its attack and intelligence
    // bonuses stay at "(+0)".
    static void giveFireHitPointBuilding() {
        auto* buildings = dynamic_cast<engine::Dictionary*>(
            engine::json::parse(R"({"hp": {"fire": {"lv": 2, "mat": 10, "effect": 1.1}}})"));
        player()->team->updateBuilding(buildings);
    }
};

// The running times bracket the end of the fade: after one step and 0.2 s input is still off, and
// 0.15 s later it is on. If kFadeSeconds moves out of that window, these numbers have to move with
// it.
TEST_F(MonsterInfoLayerTest, ItIsPushedInAFadeWithInputOffUntilItHasEntered) {
    setBoxOfKinds({1});
    MonsterInfoLayer* layer = MonsterInfoLayer::showMonsterInfoFromBox(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(inputEnabled());
    testing::step();
    // While the fade lasts the running scene is the transition itself, so the layer's own scene
    // can only be compared with it after the end.
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
    testing::runFor(0.2f);
    EXPECT_FALSE(inputEnabled());
    testing::runFor(0.15f);
    EXPECT_TRUE(inputEnabled());
    // Two scenes: the fixture's scene below and the pushed one on top.
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    EXPECT_EQ(layer->getScene(), director()->getRunningScene());
    EXPECT_EQ(assertionLines(), 0u);
    // The skill page comes first.
    EXPECT_TRUE(visible(layer, "skillNode"));
    // Only the tab of the page that is not open is shown: with the skill page open there is a tab
    // to the slots and none to the skills.
    EXPECT_FALSE(visible(layer, "slotNode"));
    EXPECT_TRUE(visible(layer, "slotTab"));
    EXPECT_FALSE(visible(layer, "skillTab"));
}

// Fills one screen per case. In the unit records the first value is the kind, the third the skill
// level and the fourth the action experience. An experience of 100 shows action level 2 with 200
// to go and an empty gauge, and 300 reaches level 3, the maximum, with 0 to go and a full gauge.
TEST_F(MonsterInfoLayerTest, TheLabelsFollowTheUnit) {
    giveFireHitPointBuilding();
    // Each map lists only the members that matter to its case; members left out are not checked.
    // The text in what goes into the failure message, since all cases run in one test.
    struct Case {
        const char* what;
        unittest::UnitRecord unit;
        std::map<std::string, std::string> texts;
        std::map<std::string, bool> shown;
        std::map<std::string, float> bars;
    };
    // At a maximum the label still gets the text "MAX" but is hidden, and a sprite is shown in its
    // place, so text and visibility are checked separately. Having no skill or no action levels is
    // not a maximum: the labels then stay visible with a dash, and the maximum sprites stay
    // hidden.
    const std::vector<Case> cases = {
        {"a fire unit below every maximum, with a hit-point building of its element",
         {1, 0, 2, 100},
         {{"nameLabel", "Ember"}, {"lvLabel", "1"}, {"maxLvLabel", "(最大Lv.30)"}, {"costLabel", "8"},
          {"hpLabel", "300"}, {"attackLabel", "120"}, {"intelLabel", "80"}, {"pHpLabel", "(+30)"},
          {"pAtkLabel", "(+0)"}, {"pIntLabel", "(+0)"}, {"skillLabel", "Flame Burst"}, {"skillTurnLabel", "2"},
          {"skillTurnMaxLabel", "（最大Lv.5）"}, {"skillTurnTurnLabel", "3"}, {"skillDescriptionLabel", "Burns one enemy."},
          {"leaderSkillLabel", "Fire banner"}, {"leaderSkillContentLabel", "Fire units attack +20%."},
          {"combinationSkillLabel", "Twin Flame"}, {"actionLvLabel", "2"}, {"actiomMaxLvLabel", "(最大Lv.3)"},
          {"actionXpToNextLvLabel", "200"}, {"typeLabel", "攻撃タイプ"}},
         {{"lvLabel", true}, {"maxBigSprite", false}, {"skillTurnLabel", true}, {"maxSmallSprite", false},
          {"actionLvLabel", true}, {"actionMaxBigSprite", false}, {"statusNode", true}, {"sampleStatusNode", false}},
         {{"expBar", 0.0f}, {"actionExpGage", 0.0f}}},
        {"a unit at its maximum level, without skill and without action levels",
         {3},
         {{"nameLabel", "Ripple"}, {"lvLabel", "MAX"}, {"exToNextLvLabel", "0"}, {"hpLabel", "400"},
          {"pHpLabel", "(+0)"}, {"skillLabel", "なし"}, {"skillTurnLabel", " -"}, {"skillTurnMaxLabel", ""},
          {"skillTurnTurnLabel", " -"}, {"leaderSkillLabel", "なし"}, {"combinationSkillLabel", ""},
          {"actionLvLabel", "-"}, {"actiomMaxLvLabel", ""}, {"typeLabel", "回復タイプ"}},
         {{"lvLabel", false}, {"maxBigSprite", true}, {"maxSmallSprite", false}, {"skillTurnLabel", true},
          {"actionMaxBigSprite", false}},
         {{"expBar", 1.0f}, {"actionExpGage", 0.0f}}},
        {"skill and action level at their maximum",
         {1, 0, 5, 300},
         {{"skillTurnLabel", "MAX"}, {"skillTurnTurnLabel", "2"}, {"actionLvLabel", "3"},
          {"actionXpToNextLvLabel", "0"}},
         {{"maxSmallSprite", true}, {"skillTurnLabel", false}, {"actionLvLabel", false},
          {"actionMaxBigSprite", true}},
         {{"actionExpGage", 1.0f}}},
    };
    for (const Case& c : cases) {
        // Replaces the whole box, so position 0 is the unit of this case.
        setBox({c.unit});
        MonsterInfoLayer* layer = filled(box()[0]);
        ASSERT_NE(layer, nullptr) << c.what;
        for (const auto& [member, expected] : c.texts) EXPECT_EQ(text(layer, member), expected) << c.what << ": " << member;
        for (const auto& [member, expected] : c.shown) EXPECT_EQ(visible(layer, member), expected) << c.what << ": " << member;
        // The bars are filled by horizontal scale: 0 is empty and 1 is full.
        for (const auto& [member, expected] : c.bars) EXPECT_FLOAT_EQ(scaleX(layer, member), expected) << c.what << ": " << member;
        // Taken out before the next round replaces the box, so no layer stays in the scene showing
        // a unit of an earlier box.
        layer->removeFromParent();
    }
}

// The three value labels share one x position in the layout, which is why the position of hpLabel
// serves as the reference for the others too. Showing the bonus again has to bring back exactly
// that position, so the shift must not add up over repeated calls.
TEST_F(MonsterInfoLayerTest, HidingTheBonusMovesTheParametersSixtyPointsRight) {
    setBoxOfKinds({1});
    MonsterInfoLayer* layer = filled(box()[0]);
    ASSERT_NE(layer, nullptr);
    const float laidOut = testing::findByMember(layer, "hpLabel")->getPositionX();
    layer->setPlusStatusVisible(false);
    for (const char* value : {"hpLabel", "attackLabel", "intelLabel"}) {
        EXPECT_FLOAT_EQ(testing::findByMember(layer, value)->getPositionX(), laidOut + 60) << value;
    }
    for (const char* bonus : {"pHpLabel", "pAtkLabel", "pIntLabel"}) EXPECT_FALSE(visible(layer, bonus)) << bonus;
    layer->setPlusStatusVisible(true);
    EXPECT_FLOAT_EQ(testing::findByMember(layer, "attackLabel")->getPositionX(), laidOut);
    EXPECT_TRUE(visible(layer, "pIntLabel"));
}

// Sounds are compared with a count taken after the screen has opened, so that only what the tap
// itself plays is measured.
TEST_F(MonsterInfoLayerTest, TheRouletteTabSwapsThePagesWithTheYesSound) {
    setBoxOfKinds({1});
    MonsterInfoLayer* layer = openFromBox();
    ASSERT_NE(layer, nullptr);
    const std::size_t yes = kivtest::soundsPlayed("se/se_yes.mp3");
    ASSERT_TRUE(testing::tap(testing::findByMember(layer, "slotTab")));
    testing::step();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_yes.mp3"), yes + 1);
    EXPECT_TRUE(visible(layer, "slotNode"));
    EXPECT_FALSE(visible(layer, "skillNode"));
    EXPECT_TRUE(visible(layer, "skillTab"));
    EXPECT_FALSE(visible(layer, "slotTab"));
    // The tab took the touch: the screen is still open, and the roulette shows the unit's actions.
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    // The search starts at a single roulette cell because the cells have a skillName member each;
    // a search from the layer could not tell them apart.
    EXPECT_EQ(text(testing::findByMember(layer, "roulette0"), "skillName"), "slash");
    EXPECT_EQ(text(testing::findByMember(layer, "roulette3"), "skillName"), "blast");
}

// Opens and closes the screen twice on the same scene, first by touch and then by the back key.
// The second round also shows that closing leaves the scene below able to open the screen again.
TEST_F(MonsterInfoLayerTest, ATouchOrTheBackKeyClosesItOnce) {
    setBoxOfKinds({1});
    for (const bool byBackKey : {false, true}) {
        // Counted before opening, to show after closing that the scene below has neither gained
        // nor lost a back key listener.
        const std::size_t backEntries = scene->getBackKeyListenerCount();
        MonsterInfoLayer* layer = openFromBox();
        ASSERT_NE(layer, nullptr);
        auto* own = dynamic_cast<QVScene*>(layer->getScene());
        ASSERT_NE(own, nullptr);
        // The screen registers for the back key with its own scene and not with the one below, so
        // the entry goes away together with that scene.
        EXPECT_EQ(own->getBackKeyListenerCount(), 1u);
        const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
        if (byBackKey) {
            testing::back();
        } else {
            testing::tap(engine::Vec2(320, 900));
        }
        testing::step();
        EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no + 1) << byBackKey;
        // One step is enough here: closing runs no transition, so the scene below is the running
        // one at once.
        EXPECT_EQ(director()->getRunningScene(), scene) << byBackKey;
        EXPECT_EQ(director()->getSceneStackDepth(), 1u) << byBackKey;
        EXPECT_EQ(scene->getBackKeyListenerCount(), backEntries) << byBackKey;
        // Nothing more happens: the screen is gone and the scene below stays.
        testing::tap(engine::Vec2(320, 900));
        testing::back();
        testing::step();
        EXPECT_EQ(director()->getRunningScene(), scene);
    }
}

TEST_F(MonsterInfoLayerTest, WithAReturnPointItMovesThereByName) {
    // The return point is a name without the "ccb/" prefix and the ".layout" ending, so
    // "Test/ReturnLayer" is found at ccb/Test/ReturnLayer.layout.
    kivtest::writeFile(harness.resourcePath(), "ccb/Test/ReturnLayer.layout",
                       R"({ "format": 1, "root": { "class": "Layer", "name": "returned" } })");
    setBoxOfKinds({1});
    MonsterInfoLayer* layer = openFromBox();
    ASSERT_NE(layer, nullptr);
    // Set after the screen has opened, since the name is only needed when the touch closes it.
    layer->setReturnPoint("Test/ReturnLayer");
    testing::tap(engine::Vec2(320, 900));
    testing::step();
    // The named screen replaces the detail screen's scene.
    auto* running = dynamic_cast<QVScene*>(director()->getRunningScene());
    ASSERT_NE(running, nullptr);
    // The loaded root is the only child of the new scene, which the next check relies on when it
    // takes the first child.
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_EQ(testing::findByName(running, "returned"), running->getChildren()[0]);
}

// A sample is filled through setSampleKiv instead of setKiv. The action experience of 300 is the
// maximum for this kind, so the sample's own maximum label is expected among the shown members.
TEST_F(MonsterInfoLayerTest, ASampleIgnoresTouchesAndShowsItsOwnPanel) {
    setBox({{1, 0, 1, 300}});
    auto* layer = dynamic_cast<MonsterInfoLayer*>(kiv::createNodeFromCCB("MonsterCCB/MonsterInfoLayer"));
    ASSERT_NE(layer, nullptr);
    layer->setSampleKiv(box()[0]);
    scene->addChild(layer);
    testing::step();
    EXPECT_TRUE(layer->isSample());
    for (const char* hidden : {"statusNode", "skillNodeBack", "actionNode", "slotNodeBack", "skillTurnLabel"}) {
        EXPECT_FALSE(visible(layer, hidden)) << hidden;
    }
    for (const char* shown : {"sampleStatusNode", "slotNodeBack2", "sampleActionMaxLabel"}) {
        EXPECT_TRUE(visible(layer, shown)) << shown;
    }
    EXPECT_EQ(text(layer, "sampleHpLabel"), "300");
    EXPECT_EQ(text(layer, "sampleAtkLabel"), "120");
    // Both tabs sit at the same height, since one takes the place of the other when the page
    // changes.
    EXPECT_FLOAT_EQ(testing::findByMember(layer, "slotTab")->getPositionY(), 428);
    EXPECT_FLOAT_EQ(testing::findByMember(layer, "skillTab")->getPositionY(), 428);

    // The same touch that closes the opened screen must do nothing here: no sound is played and
    // the layer keeps its parent.
    const std::size_t no = kivtest::soundsPlayed("se/se_no.mp3");
    testing::tap(engine::Vec2(320, 900));
    testing::step();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), no);
    EXPECT_EQ(layer->getParent(), scene);
}

// Opening turns input off, so a failed opening has to turn it on again or the player would be
// locked out. This is checked right after the call, without a step between.
TEST_F(MonsterInfoLayerTest, ALayoutThatDoesNotLoadGivesNullAndInputBack) {
    setBoxOfKinds({1});
    std::filesystem::remove(harness.resourcePath() + "/ccb/MonsterCCB/MonsterInfoLayer.layout");
    EXPECT_EQ(MonsterInfoLayer::showMonsterInfoFromBox(0), nullptr);
    EXPECT_TRUE(inputEnabled());
    // A position outside the box opens nothing either.
    EXPECT_EQ(MonsterInfoLayer::showMonsterInfoFromBox(1), nullptr);
    // A scene pushed by mistake would become the running one in this step.
    testing::step();
    EXPECT_EQ(director()->getRunningScene(), scene);
}

}  // namespace

namespace {

// The root has the right class but no children. Loading reports each missing member in the log and
// still returns the layer, so the test can go on to fill it.
TEST_F(MonsterInfoLayerTest, AMemberTheLayoutLacksIsAnAssertionNamingTheSource) {
    kivtest::writeFile(harness.resourcePath(), "ccb/Test/BareInfoLayer.layout",
                       R"({ "format": 1, "root": { "class": "MonsterInfoLayer" } })");
    auto* layer = dynamic_cast<MonsterInfoLayer*>(kiv::createNodeFromCCB("Test/BareInfoLayer"));
    ASSERT_NE(layer, nullptr);
    // The pattern expects the source path at the start of the line, then the method, a line number
    // and the member's name. A count of 1 means the member is reported once.
    EXPECT_EQ(testing::logs().count("^jni/\\.\\./\\.\\./Classes/UnitMenu/MonsterInfoLayer:.*onNodeLoaded.*:\\d+ Assert "
                                    "failed: layout member \"nameLabel\" is missing"),
              1u);
    // A later member is reported as well, so the checks do not stop at the first one missing.
    EXPECT_EQ(testing::logs().count("Classes/UnitMenu/MonsterInfoLayer:.*\"roulette5\""), 1u);
    // Filling a layer without members changes nothing and fails nothing.
    setBoxOfKinds({1});
    // Both ways of filling have to cope with member pointers that were never set.
    layer->setKiv(box()[0]);
    layer->setSampleKiv(box()[0]);
}

}  // namespace
