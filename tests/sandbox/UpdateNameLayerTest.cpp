/*
 * Renames the player through the client's screen and checks the name in the sandbox's record, in
 * the client's player and in the popup shown. Typed text passes three hurdles in turn: the box
 * trims and shortens it, the client checks it against its word list, and the server may still
 * refuse it. The tests stop a name at each of these, make the server fail, and finally let one
 * through. Each works by opening the screen, typing, pressing OK and looking for a popup by its
 * tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/LayoutNames.h"
#include "Classes/NGWordValidator.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/Other/UpdateNameLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"
#include "sandbox/StatusSwitch.h"
#include "tests/TestWordList.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

constexpr const char* kUpdatePath = "/user/name/update";

// Renaming the returning player against the sandbox, typing into the screen's text box.
class UpdateNameLayerTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        // The list has to be on disk before the validator loads it in the next line. It holds a
        // single word, so any other name refused in these tests was refused by something else.
        kivtest::writeWordList(harness.resourcePath(), "badword\n");
        NGWordValidator::initNGWordCollection();
        signInAsReturningPlayer();
    }

    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
    static bool inputOn() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }

    // Null when another screen is shown, which the tests check first.
    UpdateNameLayer* openScreen() { return dynamic_cast<UpdateNameLayer*>(open(LayoutNames::UpdateNameLayer)); }
    static void type(UpdateNameLayer* screen, const std::string& text) {
        ASSERT_NE(screen->getEditBox(), nullptr);
        // The box opens holding the player's present name, so it is emptied before typing. A
        // failed ASSERT in this helper ends only the helper, and the test goes on.
        screen->getEditBox()->setText("");
        ASSERT_TRUE(testing::typeInto(screen->getEditBox(), text, true));
    }
    // OK, then frames until the screen is answered (or nothing was sent).
    static void pressOk(UpdateNameLayer* screen) {
        ASSERT_TRUE(testing::tap(testing::findByName(screen, "okButton")));
        // Lets the tap be handled before the indicator is looked at. If nothing was sent there is
        // no indicator and the wait ends at once; a time-out is not reported here and shows only
        // in the checks that follow.
        testing::step();
        pumpFrames([&] { return screen->getActivityIndicator() == nullptr; });
    }
    // Tells the popups apart by tag: by default the screen's own message, or the connection error
    // when its tag is given.
    static PopupLayer* popupOf(UpdateNameLayer* screen, int tag = QVLayer::kPopupTagDefault) {
        return dynamic_cast<PopupLayer*>(screen->getChildByTag(tag));
    }
};

TEST_F(UpdateNameLayerTest, TheBoxShowsTheNameAndCleansAndCutsWhatIsTypedOnReturn) {
    UpdateNameLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(screen->getEditBox()->getText(), player()->getName());
    EXPECT_EQ(screen->getEditBox()->getParent(), testing::findByMember(screen, "editBack"));
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Ten letters are cut to eight, blanks at both ends go, and blanks alone leave nothing. The
    // last case shows that the limit counts characters, not bytes: eight kana are kept although
    // they take 24 bytes in UTF-8.
    for (const Case c : {Case{"abcdefghij", "abcdefgh"}, Case{"  Rin \t\n", "Rin"}, Case{"    ", ""},
                         Case{"あいうえおかきくけこ", "あいうえおかきく"}}) {
        SCOPED_TRACE(c.typed);
        type(screen, c.typed);
        EXPECT_EQ(screen->getEditBox()->getText(), c.kept);
    }
}

TEST_F(UpdateNameLayerTest, AnEmptyOrUnchangedNameSendsNothingAndShowsNothing) {
    const std::string before = returning().name;
    // The blanks are trimmed to an empty name; the other entry is the name the player already has.
    for (const std::string& typed : {std::string("   "), player()->getName()}) {
        SCOPED_TRACE(typed);
        UpdateNameLayer* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        // Works as a trap: any request would now fail and raise the connection error popup, so its
        // absence below shows that none was sent.
        world.statusSwitch().set(kUpdatePath, StatusSwitch::status(500));
        type(screen, typed);
        pressOk(screen);
        // Gives a popup a full second to appear before its absence is taken as proof.
        testing::runFor(1);
        EXPECT_EQ(popupOf(screen), nullptr);
        EXPECT_EQ(popupOf(screen, QVLayer::kPopupTagConnectionError), nullptr) << "nothing was sent";
        world.statusSwitch().clear(kUpdatePath);
    }
    EXPECT_EQ(returning().name, before);
}

TEST_F(UpdateNameLayerTest, RefusedNamesShowWhyAndKeepTheName) {
    const std::string before = returning().name;
    struct Case {
        const char* what;
        const char* typed;
        const char* message;
    };
    // The two messages differ, which shows who refused: the first word is on the list written in
    // SetUp(), while the second passes the client and is turned down by the server.
    const std::vector<Case> cases = {
        {"a word of the client's list", "badword", "名前にNGワードが含まれています。他の名前を入力してください。"},
        {"a word only the server's list holds", "運営の人", "不正な名前です。他の名前を入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateNameLayer* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        type(screen, c.typed);
        pressOk(screen);
        PopupLayer* popup = popupOf(screen);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        EXPECT_NE(testing::findByText(popup, c.message), nullptr);
        EXPECT_TRUE(inputOn());
        // The name must be unchanged on both sides, in the world and in the client.
        EXPECT_EQ(returning().name, before);
        EXPECT_EQ(player()->getName(), before);
    }
}

TEST_F(UpdateNameLayerTest, AServerThatFailsLeavesTouchOnWithTheConnectionErrorPopup) {
    world.statusSwitch().set(kUpdatePath, StatusSwitch::status(500));
    UpdateNameLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    type(screen, "Newname");
    pressOk(screen);
    EXPECT_EQ(screen->getActivityIndicator(), nullptr);
    EXPECT_TRUE(inputOn());
    EXPECT_NE(popupOf(screen, QVLayer::kPopupTagConnectionError), nullptr) << testing::dumpTree();
    // The client must not take over the new name before the server has accepted it.
    EXPECT_NE(player()->getName(), "Newname");
}

TEST_F(UpdateNameLayerTest, AChangedNameReachesTheWorldAndThePlayerAndThePopupLeadsBack) {
    UpdateNameLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    type(screen, "Newname");
    pressOk(screen);
    PopupLayer* popup = popupOf(screen);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(popup, "名前を「Newname」に変更しました!"), nullptr);
    EXPECT_EQ(returning().name, "Newname");
    EXPECT_EQ(player()->getName(), "Newname");
    // The popup gets a moment before its button is tapped; the button then leads back to the menu.
    testing::runFor(0.3f);
    ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
    EXPECT_TRUE(pumpFrames([] { return shown<OthersMenuLayer>() != nullptr; })) << testing::dumpTree();
}

}  // namespace
