/*
 * Drives the debug screen that shows the material popup for each combination of five growth flags.
 * One test checks the wording that the flags lead to, without touching the screen; the other
 * starts the walk and presses the popup's button through all 32 sets, comparing title and body
 * each time. The walk takes its expected body from the same function as the first test, so the
 * wording itself is pinned down there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/PopupLayer.h"
#include "Classes/QVLayer.h"
#include "debug/DebugMaterialPopupTest.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;

// Sentence endings of the body: what is at its maximum, what alone can still rise, and that no
// further strengthening is possible.
const std::string kMaxed = "が最大です。";
const std::string kOnlyRises = "のみ上昇します。";
const std::string kNoMore = "これ以上強化合成できません。";

class MaterialPopupWalkTest : public kivtest::ScreenFixture {
protected:
    MaterialPopupWalkTest() {
        screen = DebugMaterialPopupTest::create();
        scene->addChild(screen);
        testing::step();
    }
    // The popup the screen shows now, or null.
    PopupLayer* shownPopup() const {
        // The search goes through the whole subtree; the parent check leaves out popups nested
        // deeper.
        for (PopupLayer* popup : testing::findAll<PopupLayer>(screen)) {
            if (popup->getParent() == screen) return popup;
        }
        return nullptr;
    }
    static std::string label(PopupLayer* popup, const std::string& member) {
        auto* text = dynamic_cast<engine::Label*>(testing::findByMember(popup, member));
        // A missing label gives a readable text such as "<no bodyLabel>", so the comparison fails
        // with a clear message instead of a null access.
        return text != nullptr ? text->getString() : "<no " + member + ">";
    }

    DebugMaterialPopupTest* screen = nullptr;
};

TEST_F(MaterialPopupWalkTest, TheNotesFollowTheGrowthFlags) {
    struct Case {
        DebugMaterialPopupTest::Flags flags;  // isMaxLv, hasSkill, isMaxSkill, hasAction, isMaxAction
        std::string body;
    };
    // Names of maxed values are joined in the first line; the second tells what can still rise, or
    // that nothing can. With nothing maxed the body is empty. A maximum flag counts only with its
    // has flag: in the fifth row isMaxAction is set without hasAction, so the action level is not
    // mentioned.
    const std::vector<Case> cases = {
        {{true, false, false, false, false}, "レベル" + kMaxed + "\n" + kNoMore},
        {{true, true, false, true, true}, "レベルとアクションレベル" + kMaxed + "\n" + "スキルレベル" + kOnlyRises},
        {{false, false, true, false, false}, ""},
        {{false, true, false, true, false}, ""},
        {{false, true, true, false, true}, "スキルレベル" + kMaxed + "\n" + "レベル" + kOnlyRises},
        {{true, true, true, true, true}, "レベルとスキルレベルとアクションレベル" + kMaxed + "\n" + kNoMore},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DebugMaterialPopupTest::bodyOf(c.flags), c.body) << DebugMaterialPopupTest::titleOf(c.flags);
    }
}

TEST_F(MaterialPopupWalkTest, StartWalksThe32FlagSetsInOrderAndTheLastButtonDoesNothing) {
    EXPECT_EQ(shownPopup(), nullptr);
    ASSERT_TRUE(testing::tap(testing::findByName(screen, "Start")));
    testing::step();
    // The code is read as five bits with isMaxLv the highest. Code 18 is 10010 in binary: isMaxLv
    // and hasAction are set, the other three are not.
    for (int code = 0; code < 32; ++code) {
        SCOPED_TRACE(code);
        // Looked up anew on each pass, because the tap at the end of the pass before replaced the
        // popup.
        PopupLayer* popup = shownPopup();
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_EQ(popup->getTag(), QVLayer::kPopupTagDefault);
        // Bit 0 is the leftmost flag, hence the shift by 4 - bit: for code 18 and bit 3, 18 >> 1
        // is 9, whose last bit is 1, so the mark is "o".
        auto mark = [code](int bit) { return (code >> (4 - bit)) & 1 ? std::string("o") : std::string("x"); };
        EXPECT_EQ(label(popup, "titleLabel"), "isMaxLv:" + mark(0) + ", hasSkill:" + mark(1) + ", isMaxSkill:" + mark(2) +
                                                  ",\nhasAction:" + mark(3) + ", isMaxAction:" + mark(4));
        const DebugMaterialPopupTest::Flags flags = {(code & 16) != 0, (code & 8) != 0, (code & 4) != 0, (code & 2) != 0,
                                                     (code & 1) != 0};
        EXPECT_EQ(label(popup, "bodyLabel"), DebugMaterialPopupTest::bodyOf(flags));
        testing::runFor(0.5f);
        ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
        // Gives the old popup time to go and the next one time to appear before the next pass
        // looks for it.
        testing::runFor(0.5f);
    }
    EXPECT_EQ(shownPopup(), nullptr) << "after the last set the button leaves nothing behind";
}

}  // namespace
