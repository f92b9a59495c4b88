/*
 * Plays the draw animation from its opening to the screen it ends in, using small generated
 * animation files in place of the real parts. start() fills the box, creates the animation and
 * moves to it, tapTheDoor() triggers the summon, and runToEnd() waits for completion and the
 * following screen. One unit ends in its detail and several end in a result grid, which is also
 * tested on its own. The fixture keeps a reference to the running animation, so a test can still
 * question it after its scene has gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Gacha/GachaAnimation.h"
#include "Classes/Gacha/GachaFriendGachaLayer.h"
#include "Classes/Gacha/GachaRenzokuResultLayer.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Sprite.h"
#include "tests/PlayedSounds.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;
using Anim = GachaAnimation;

// Length in seconds of an ordinary section, which is 15 frames at the files' 30 frames a second.
constexpr double kSection = 0.5;

// The downloaded draw parts, each with a marker image naming its file, and the packaged rarity
// texts; the unit kinds of the unit screens (rarities: 1 → 3, 2 → 5, 3 → 2, 4 → 4, 5 → 4).
class GachaAnimationTest : public unittest::UnitMenuFixture {
protected:
    GachaAnimationTest() {
        for (const char* name : {"a_0", "c_0", "d_0", "d_1", "d_2", "e_0", "e_5", "e_8", "f_0", "z_0", "z_1", "z_2"}) {
            writePart(name);
        }
        for (const char* text : {"gacha_text_rare", "gacha_text_gekiRare", "gacha_text_chouGekiRare", "gacha_11_text_R",
                                 "gacha_11_text_SR", "gacha_11_text_SSR"}) {
            // The single image is named after the text itself, which is how textOf() recognises
            // the file later.
            kivtest::writeFile(harness.resourcePath(), std::string("gacha/") + text + "/" + text + ".sam",
                               sam({"motion_start"}, {std::string(text) + ".png"}));
        }
        kivtest::writeFile(harness.resourcePath(), "GachaCCB/images/skip.png", kivtest::pngHeader(120, 60));
        kivtest::writeFile(harness.resourcePath(), "MonsterCCB/images/new.png", kivtest::pngHeader(40, 24));
        for (const char* jingle : {"se/jingle_gacha_1.mp3", "se/jingle_gacha_2.mp3", "se/jingle_gacha_3.mp3"}) {
            kivtest::writeFile(harness.resourcePath(), jingle, "sound");
        }
        // The save data is a shared object, so the units are reset to unknown here; otherwise the
        // checks on known units and new marks could depend on an earlier test.
        for (int id = 1; id <= 8; ++id) kiv::SaveDataManager::getInstance()->setKnownKivId(id, false);
    }
    // Drops the reference start() took, if the test has not done so. A test that releases the
    // animation itself must also set the pointer to null, or it would be released twice here.
    ~GachaAnimationTest() override {
        if (shown != nullptr) shown->release();
    }

    // Every section lasts half a second, but a single unit's appearance outlasts its text's delay.
    static std::string sam(const std::vector<std::string>& sections, const std::vector<std::string>& images,
                           double openingSeconds = kSection) {
        std::string text = R"({"format": 1, "size": [640, 960], "fps": 30, "images": [)";
        for (std::size_t i = 0; i < images.size(); ++i) text += (i > 0 ? ", \"" : "\"") + images[i] + "\"";
        text += R"(], "sections": [)";
        // Only the first section gets the opening time. With sections "motion_start" and "tap" and
        // an opening of 2.5, the durations are 2.5 and 0.5.
        for (std::size_t i = 0; i < sections.size(); ++i) {
            text += (i > 0 ? ", " : "") + std::string(R"({"name": ")") + sections[i] + R"(", "duration": )" +
                    std::to_string(i == 0 ? openingSeconds : kSection) + "}";
        }
        return text + "]}";
    }
    // Parts live under the writable path, where downloads go, while the rarity texts are written
    // to the resource path. "z_1" becomes "assets/gacha/gacha_z_1/gacha_z_1.sam" below the
    // writable path.
    static std::string partPath(const std::string& name) {
        return engine::FileUtils::getInstance()->getWritablePath() + "assets/gacha/gacha_" + name + "/gacha_" + name +
               ".sam";
    }
    // Gives each part the same full set of sections and images, whatever its role, so a single
    // writer serves doors, backgrounds and appearances.
    static void writePart(const std::string& name) {
        std::vector<std::string> sections = {"motion_start", "tap", "resume"};
        // The marker must stay the first image, because nameOf() looks at position 0.
        std::vector<std::string> images = {"part_" + name + ".png"};
        // The names count down from "get_10unit" to "get_1unit", enough for a draw of eleven,
        // whose first unit appears in "motion_start".
        for (int left = 10; left >= 1; --left) sections.push_back("get_" + std::to_string(left) + "unit");
        // Each of the eleven slots has two replaceable images: "10x" for the unit and "12x" for
        // its shadow. The "1x1" and "2x2" images added below play the same two roles for a single
        // unit.
        for (int slot = 1; slot <= 11; ++slot) {
            images.push_back("gacha_" + name + "_10x" + std::to_string(slot) + ".png");
            images.push_back("gacha_" + name + "_12x" + std::to_string(slot) + ".png");
        }
        images.push_back("gacha_" + name + "_1x1.png");
        images.push_back("gacha_" + name + "_2x2.png");
        const std::string path = partPath(name);
        engine::FileUtils::getInstance()->createDirectory(path.substr(0, path.rfind('/')));
        // With one unit the rarity text starts only after about two seconds. An appearance of half
        // a second would be over before that, so these two parts open for 2.5 seconds.
        const bool single = name == "z_0" || name == "z_1";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(sam(sections, images, single ? 2.5 : kSection), path));
    }
    static void removePart(const std::string& name) { engine::FileUtils::getInstance()->removeFile(partPath(name)); }

    // The file a part was made from, by its marker image; "" for none.
    static std::string nameOf(engine::SamNode* part) {
        if (part == nullptr) return "";
        const std::string marker = part->getFile().getImages().empty() ? "" : part->getFile().getImages()[0];
        // Cuts "part_" (5 characters) from the front and ".png" (4) from the end. "part_z_1.png"
        // has 12 characters, so 3 are taken from position 5, giving "z_1".
        return marker.substr(5, marker.size() - 9);
    }
    static std::string textOf(engine::SamNode* text) {
        if (text == nullptr || text->getFile().getImages().empty()) return "";
        const std::string image = text->getFile().getImages()[0];
        // Removes ".png", so "gacha_11_text_R.png" gives "gacha_11_text_R".
        return image.substr(0, image.size() - 4);
    }

    // Replaces the whole box, which frees the units of the previous one. Pointers from an earlier
    // call must not be used after this.
    std::vector<kiv::Kiv*> unitsOfKinds(const std::vector<int>& kinds) {
        setBoxOfKinds(kinds);
        return box();
    }
    // Starts the animation in a scene of its own, as the draw screens move to it.
    Anim* start(int kind, const std::vector<int>& kinds, const std::string& returnPoint = "GachaCCB/GachaRareGachaLayer") {
        // The screen of the last draw goes before its units do.
        kiv::transitionTo(std::string("Elsewhere"));
        // The move to the other scene has to take effect before the next line replaces the box, as
        // the old screen may still refer to the old units.
        testing::runFrames(2);
        Anim* animation = Anim::create(kind, unitsOfKinds(kinds));
        EXPECT_NE(animation, nullptr);
        if (animation == nullptr) return nullptr;
        animation->setReturnPoint(returnPoint);
        // The extra reference keeps the animation usable after it has moved on to the next screen.
        // It is stored in "shown", and storing does not release what was there before, so a test
        // that calls start() again must first release the old one and clear the pointer.
        animation->retain();
        shown = animation;
        kiv::transitionTo(animation);
        testing::runFrames(2);
        return animation;
    }
    // Runs until the door waits, then taps it.
    static void tapTheDoor(Anim* animation) {
        // A door that is already gone ends the wait as well, so this also works when there is none
        // to wait for. The limit of 5 seconds leaves ample room for sections of half a second.
        ASSERT_TRUE(testing::runUntil(
            [&] {
                engine::SamNode* door = animation->getPart(Anim::kDoorId);
                return door == nullptr || door->getCurrentSectionName() == "tap";
            },
            5));
        testing::tap(engine::Vec2(320, 500));
        testing::runFrames(2);
    }
    static bool runToEnd(Anim* animation) {
        // Completion comes before the next screen is up, so 30 more frames run for the change to
        // happen. The comma makes the expression true after those frames; on a timeout they are
        // skipped and the result is false.
        return testing::runUntil([&] { return animation->isCompleted(); }, 30) && (testing::runFrames(30), true);
    }

    // The animation this fixture holds a reference to, or null when it holds none.
    Anim* shown = nullptr;
};

TEST_F(GachaAnimationTest, EachKindPlaysItsPartsJingleAndRarityText) {
    struct Case {
        int kind;
        int unitKind;
        const char* door;
        const char* secondDoor;
        const char* appear;
        const char* jingle;
        const char* text;  // "" for none
        const char* returnPoint;
    };
    // The unit kinds are picked for their rarity: kind 4 has rarity 4 and gets the "gekiRare"
    // text, kind 2 has rarity 5 and gets "chouGekiRare". The friend draw of kind 3, with rarity 2,
    // shows no text.
    const std::vector<Case> cases = {
        {Anim::kFriend, 3, "d_0", "e_0", "z_0", "se/jingle_gacha_1.mp3", "", "GachaCCB/GachaFriendGachaLayer"},
        {Anim::kRare, 4, "d_1", "e_5", "z_1", "se/jingle_gacha_2.mp3", "gacha_text_gekiRare", "GachaCCB/GachaRareGachaLayer"},
        {Anim::kSuperRare, 2, "d_2", "e_8", "z_1", "se/jingle_gacha_3.mp3", "gacha_text_chouGekiRare",
         "GachaCCB/GachaRareGachaLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        Anim* animation = start(c.kind, {c.unitKind}, c.returnPoint);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(nameOf(animation->getPart(Anim::kSkyId)), "a_0");
        EXPECT_EQ(nameOf(animation->getPart(Anim::kBackgroundId)), "c_0");
        EXPECT_EQ(nameOf(animation->getPart(Anim::kDoorId)), c.door);
        EXPECT_EQ(nameOf(animation->getPart(Anim::kSecondDoorId)), c.secondDoor);
        EXPECT_EQ(nameOf(animation->getPart(Anim::kForegroundId)), "f_0");
        EXPECT_EQ(nameOf(animation->getPart(Anim::kAppearId)), c.appear);
        // The unit's picture and its shadow are put in as replacements for the two single-unit
        // images of the appearance part, before anything has been tapped.
        EXPECT_EQ(animation->getPart(Anim::kAppearId)->getReplacement(std::string("gacha_") + c.appear + "_1x1.png"),
                  kiv::getHomeImageName(c.unitKind));
        EXPECT_EQ(animation->getPart(Anim::kAppearId)->getReplacement(std::string("gacha_") + c.appear + "_2x2.png"),
                  "images/home_shadow_m.png");
        EXPECT_EQ(animation->getPart(Anim::kSkyId)->getCurrentSectionName(), "motion_start");

        // The door waits for a tap once the foreground has opened; the tap summons.
        tapTheDoor(animation);
        EXPECT_EQ(animation->getPart(Anim::kDoorId), nullptr);
        EXPECT_EQ(animation->getPart(Anim::kForegroundId), nullptr);
        EXPECT_EQ(animation->getPart(Anim::kSecondDoorId)->getCurrentSectionName(), "resume");
        // A single unit offers no skip, even after the summon.
        EXPECT_FALSE(animation->getSkipSprite()->isVisible());

        // The count is taken just before the second door ends, so the check below proves that the
        // jingle plays once and at that moment.
        const std::size_t jinglesBefore = kivtest::soundsPlayed(c.jingle);
        ASSERT_TRUE(testing::runUntil([&] { return animation->getPart(Anim::kSecondDoorId) == nullptr; }, 5));
        EXPECT_EQ(animation->getPart(Anim::kSkyId), nullptr);
        EXPECT_EQ(animation->getPart(Anim::kAppearId)->getCurrentSectionName(), "motion_start");
        EXPECT_EQ(kivtest::soundsPlayed(c.jingle), jinglesBefore + 1);
        EXPECT_EQ(textOf(animation->getRarityText()), c.text);
        if (animation->getRarityText() != nullptr) {
            // The condition is never met, so this simply lets 1.9 seconds pass. The text must not
            // have started by then, and must have started 0.15 seconds later, which places its
            // delay between 1.9 and 2.05 seconds.
            testing::runUntil([] { return false; }, 1.9f);
            EXPECT_EQ(animation->getRarityText()->getCurrentSectionName(), "");
            testing::runUntil([] { return false; }, 0.15f);
            EXPECT_EQ(animation->getRarityText()->getCurrentSectionName(), "motion_start");
        }

        // One unit ends in its detail, which goes back to the draw screen; it is known now.
        ASSERT_TRUE(runToEnd(animation));
        auto* detail = dynamic_cast<MonsterInfoLayer*>(shownScreen());
        ASSERT_NE(detail, nullptr) << testing::dumpTree();
        EXPECT_EQ(detail->getReturnPoint(), c.returnPoint);
        EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isKnownKivId(c.unitKind));
        // The next round calls start() again, which overwrites the pointer, so the reference has
        // to be given up here.
        shown->release();
        shown = nullptr;
    }
}

TEST_F(GachaAnimationTest, SeveralUnitsFillTheLastSlotsAndAppearOneSectionEach) {
    struct Case {
        std::vector<int> kinds;
        std::vector<int> slots;
        std::vector<std::size_t> rowSizes;
    };
    // The first unit takes slot 1 and the others fill the slots up to 11: of five units, four go
    // to 8, 9, 10 and 11. The grid holds four icons a row, so 5 units make rows of 4 and 1, and 11
    // units make rows of 4, 4 and 3.
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5}, {1, 8, 9, 10, 11}, {4, 1}},
        {{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {4, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds.size());
        Anim* animation = start(Anim::kSuperRare, c.kinds, "GachaCCB/GachaRareRenzokuGachaLayer");
        ASSERT_NE(animation, nullptr);
        engine::SamNode* appear = animation->getPart(Anim::kAppearId);
        EXPECT_EQ(nameOf(appear), "z_2");
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            const std::string slot = std::to_string(c.slots[i]);
            EXPECT_EQ(appear->getReplacement("gacha_z_2_10x" + slot + ".png"), kiv::getHomeImageName(c.kinds[i]));
            EXPECT_EQ(appear->getReplacement("gacha_z_2_12x" + slot + ".png"), "images/home_shadow_m.png");
        }
        tapTheDoor(animation);
        EXPECT_TRUE(animation->getSkipSprite()->isVisible());

        // Each section names the units still to come; each text waits 0.4 s, then 0.1 s.
        std::vector<std::string> sections;
        std::vector<std::string> texts;
        testing::runUntil(
            [&] {
                // Completion is tested first, so the appearance part is not read once the
                // animation has ended.
                if (animation->isCompleted()) return true;
                const std::string now = appear->getCurrentSectionName();
                // A section lasts many frames, so a name is recorded only when it changes. The
                // text is taken in the same frame, which ties texts[i] to the i-th unit.
                if (!now.empty() && (sections.empty() || sections.back() != now)) {
                    sections.push_back(now);
                    texts.push_back(textOf(animation->getRarityText()));
                }
                return false;
            },
            30);
        std::vector<std::string> expected = {"motion_start"};
        // Five units give "motion_start" followed by "get_4unit" down to "get_1unit". The count is
        // unsigned, and stopping at 1 keeps it from wrapping below zero.
        for (std::size_t left = c.kinds.size() - 1; left >= 1; --left) expected.push_back("get_" + std::to_string(left) + "unit");
        EXPECT_EQ(sections, expected);
        // Indexed by unit kind, with place 0 unused. Kind 1 (rarity 3) shows R, kinds 4 and 5
        // (rarity 4) show SR, kind 2 (rarity 5) shows SSR, and kind 3 (rarity 2) shows nothing.
        const char* textByKind[] = {"", "gacha_11_text_R", "gacha_11_text_SSR", "", "gacha_11_text_SR", "gacha_11_text_SR"};
        for (std::size_t i = 0; i < texts.size() && i < c.kinds.size(); ++i) EXPECT_EQ(texts[i], textByKind[c.kinds[i]]) << i;

        testing::runFrames(30);
        auto* grid = dynamic_cast<GachaRenzokuResultLayer*>(shownScreen());
        ASSERT_NE(grid, nullptr) << testing::dumpTree();
        std::vector<std::size_t> rows;
        // Each child of the grid is a row whose own children are the icons, so the child counts
        // give the layout directly.
        for (engine::Node* row : grid->getGrid()->getChildren()) rows.push_back(row->getChildrenCount());
        EXPECT_EQ(rows, c.rowSizes);
        shown->release();
        shown = nullptr;
    }
}

TEST_F(GachaAnimationTest, SkipEndsInTheGridAtOnceAndAnEmptyReturnPointPopsTheScene) {
    Anim* animation = start(Anim::kRare, {3, 4, 5, 3, 4});
    ASSERT_NE(animation, nullptr);
    // Hidden before the summon, the skip button takes no touch.
    testing::tap(animation->getSkipSprite()->getPosition());
    EXPECT_FALSE(animation->isCompleted());
    tapTheDoor(animation);
    ASSERT_TRUE(animation->getSkipSprite()->isVisible());
    testing::tap(animation->getSkipSprite()->getPosition());
    // No frame runs between the tap and this check: skipping completes the animation within the
    // touch itself. The grid still needs the frames that follow.
    EXPECT_TRUE(animation->isCompleted());
    testing::runFrames(30);
    auto* grid = dynamic_cast<GachaRenzokuResultLayer*>(shownScreen());
    ASSERT_NE(grid, nullptr) << testing::dumpTree();
    EXPECT_EQ(grid->getIcons().size(), 5u);

    // Pushed above a screen with no return point, the end goes back to that screen.
    engine::Scene* below = director()->getRunningScene();
    // No return point is set on this one, and the fixture takes no reference to it. Once its scene
    // is popped the pointer must not be used, so the last wait asks only the director.
    Anim* pushed = Anim::create(Anim::kFriend, unitsOfKinds({3}));
    ASSERT_NE(pushed, nullptr);
    QVScene* scene = QVScene::create();
    scene->addChild(pushed);
    director()->pushScene(scene);
    testing::runFrames(2);
    tapTheDoor(pushed);
    ASSERT_TRUE(testing::runUntil([&] { return director()->getRunningScene() == below; }, 30));
}

TEST_F(GachaAnimationTest, AMissingPartLeavesItOutAndItsStepComesAtOnce) {
    // These are the foreground and the second door that a rare draw uses. They must be removed
    // before start(), which loads the parts.
    removePart("f_0");
    removePart("e_5");
    Anim* animation = start(Anim::kRare, {4});
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getPart(Anim::kForegroundId), nullptr);
    EXPECT_EQ(animation->getPart(Anim::kSecondDoorId), nullptr);
    // No foreground to open: the door waits at once; no second door: the unit appears at once.
    testing::runFrames(2);
    EXPECT_EQ(animation->getPart(Anim::kDoorId)->getCurrentSectionName(), "tap");
    testing::tap(engine::Vec2(320, 500));
    testing::runFrames(3);
    EXPECT_EQ(animation->getPart(Anim::kAppearId)->getCurrentSectionName(), "motion_start");
    ASSERT_TRUE(runToEnd(animation));
    EXPECT_NE(dynamic_cast<MonsterInfoLayer*>(shownScreen()), nullptr);
    shown->release();
    shown = nullptr;

    // Without any appearance the draw still ends, in the grid for several units.
    removePart("z_2");
    // The foreground and the second door are still removed as well, so this draw has to get
    // through three steps that have no part to wait for.
    animation = start(Anim::kRare, {4, 5});
    ASSERT_NE(animation, nullptr);
    tapTheDoor(animation);
    ASSERT_TRUE(runToEnd(animation));
    EXPECT_NE(dynamic_cast<GachaRenzokuResultLayer*>(shownScreen()), nullptr) << testing::dumpTree();
}

TEST_F(GachaAnimationTest, NewMarksShowOnUnseenUnitsOnceAndIconsOpenTheirDetail) {
    kiv::SaveDataManager::getInstance()->setKnownKivId(5, true);
    auto* grid = dynamic_cast<GachaRenzokuResultLayer*>(kiv::createNodeFromCCB("GachaCCB/GachaRenzokuResultLayer"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->setResultKivs(unitsOfKinds({1, 1, 3, 5}), true, "GachaCCB/GachaRareRenzokuGachaLayer"));
    std::vector<bool> marks;
    for (engine::Sprite* icon : grid->getIcons()) marks.push_back(icon->getChildByName("newMark") != nullptr);
    // Kind 1 was drawn twice and both copies carry the mark, so the marks depend on what was known
    // before this draw and not on the icons already placed. Kind 5 was known beforehand and has
    // none.
    EXPECT_EQ(marks, (std::vector<bool>{true, true, true, false}));
    // Showing the result is what records the units as known.
    for (int id : {1, 3, 5}) EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isKnownKivId(id)) << id;

    auto* again = dynamic_cast<GachaRenzokuResultLayer*>(kiv::createNodeFromCCB("GachaCCB/GachaRenzokuResultLayer"));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->setResultKivs(unitsOfKinds({1, 3}), false, "GachaCCB/GachaFriendGachaLayer"));
    for (engine::Sprite* icon : again->getIcons()) EXPECT_EQ(icon->getChildByName("newMark"), nullptr);
    // An empty result is refused, and the two icons already in the grid stay. The animation
    // likewise refuses to be created without units.
    EXPECT_FALSE(again->setResultKivs({}, false, "GachaCCB/GachaFriendGachaLayer"));
    EXPECT_EQ(again->getIcons().size(), 2u);
    EXPECT_EQ(Anim::create(Anim::kRare, {}), nullptr);

    // A touch on an icon pushes its detail; the close button goes back to the draw screen.
    kiv::transitionTo(again);
    testing::runFrames(2);
    testing::tap(again->getIcons()[1]);
    ASSERT_TRUE(testing::runUntil([] { return dynamic_cast<MonsterInfoLayer*>(shownScreen()) != nullptr; }, 2));
    testing::runFrames(30);
    testing::back();
    testing::runFrames(30);
    // The detail lies on top of the grid, so going back must show the very same grid object and
    // not a new one.
    ASSERT_EQ(shownScreen(), again);
    engine::Node* close = testing::findByName(again, "closeButton");
    ASSERT_TRUE(testing::tap(close));
    testing::runFrames(30);
    // The close button leads to the return point that was handed to setResultKivs().
    EXPECT_NE(dynamic_cast<GachaFriendGachaLayer*>(shownScreen()), nullptr) << testing::dumpTree();
}

TEST_F(GachaAnimationTest, TheUnitsOutliveAReplacedBoxMidAnimation) {
    Anim* animation = start(Anim::kRare, {1, 2, 3});
    ASSERT_NE(animation, nullptr);
    tapTheDoor(animation);
    setBoxOfKinds({6});  // the box answer of another request frees the drawn units' old objects
    ASSERT_TRUE(runToEnd(animation));
    auto* grid = dynamic_cast<GachaRenzokuResultLayer*>(shownScreen());
    ASSERT_NE(grid, nullptr);
    // The box now holds a single unit, yet the grid must still show the three that were drawn.
    EXPECT_EQ(grid->getIcons().size(), 3u);
    // Opening a detail makes the grid use a drawn unit once more, which checks that the units stay
    // usable after the animation has handed them on.
    testing::tap(grid->getIcons()[2]);
    EXPECT_TRUE(testing::runUntil([] { return dynamic_cast<MonsterInfoLayer*>(shownScreen()) != nullptr; }, 2));
}

}  // namespace
