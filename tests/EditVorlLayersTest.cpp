/*
 * Walks through the screens for editing six stored phrases, from the list to the input, then to a
 * saved or refused notice and back. The tests tap buttons and type text as a player would, then
 * compare what is shown with the local settings. The input screen is reached through the list, by
 * the button of the wanted phrase. Screen changes and popups are animated, so the helpers let the
 * timeline finish before they hand over to the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/NGWordValidator.h"
#include "Classes/Other/EditVorlInputLayer.h"
#include "Classes/Other/EditVorlMenuLayer.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "tests/ScreenFixture.h"
#include "tests/TestWordList.h"

namespace {

namespace testing = engine::testing;

// Time run after a tap so that an outro or popup animation is over; when the tap leaves the
// screen, one more step makes the move.
constexpr float kTimeline = 0.3f;

// The vorl phrase list and the editing of one phrase, with real taps and typing, on the manual
// clock; the phrases live in the local settings.
class EditVorlLayersTest : public kivtest::ScreenFixture {
protected:
    EditVorlLayersTest() {
        // The list has to be on disk before the validator reads it on the next line.
        kivtest::writeWordList(harness.resourcePath(), "badword\n");
        NGWordValidator::initNGWordCollection();
        for (const char* sound : {"se/se_yes.mp3", "se/se_no.mp3"}) kivtest::writeFile(harness.resourcePath(), sound, "sound");
    }

    static kiv::SaveDataManager* settings() { return kiv::SaveDataManager::getInstance(); }

    EditVorlMenuLayer* openMenu() {
        kiv::transitionTo(LayoutNames::EditVorlMenuLayer);
        testing::step();
        testing::step();
        return dynamic_cast<EditVorlMenuLayer*>(shownScreen());
    }
    // The menu, its edit button of phrase index, then the outro and the move.
    EditVorlInputLayer* openPhrase(int index) {
        EditVorlMenuLayer* menu = openMenu();
        if (menu == nullptr) return nullptr;
        // Phrases are counted from 0 but the buttons from 1, so index 4 is btn5. A failed tap
        // gives null, which the caller's assertion reports.
        if (!testing::tap(testing::findByMember(menu, "btn" + std::to_string(index + 1)))) return nullptr;
        testing::runFor(kTimeline);
        testing::step();
        return dynamic_cast<EditVorlInputLayer*>(shownScreen());
    }
    // A failed assertion in here ends this helper, not the test that called it.
    static void type(EditVorlInputLayer* screen, const std::string& text) {
        ASSERT_NE(screen->getEditBox(), nullptr);
        // The box opens with the stored phrase, which must not mix with the typed text.
        screen->getEditBox()->setText("");
        ASSERT_TRUE(testing::typeInto(screen->getEditBox(), text, true));
    }
    static bool updateEnabled(EditVorlInputLayer* screen) {
        auto* button = dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "updateButton"));
        return button != nullptr && button->isEnabled();
    }
    static void pressUpdate(EditVorlInputLayer* screen) {
        ASSERT_TRUE(testing::tap(testing::findByMember(screen, "updateButton")));
        testing::runFor(kTimeline);
    }
};

TEST_F(EditVorlLayersTest, TheMenuListsTheSixPhrasesAndEachButtonOpensItsOwn) {
    // A phrase set at index 4 shows that the list reads the settings and not fixed texts.
    settings()->setMyVorl("Nice one!", 4);
    EditVorlMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr) << testing::dumpTree();
    for (int i = 0; i < 6; ++i) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(menu, "label" + std::to_string(i + 1)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), settings()->getMyVorl(i));
    }
    // openPhrase goes to the list again on each pass, so no step back from the input is needed in
    // between.
    for (const int index : {0, 4, 5}) {
        SCOPED_TRACE(index);
        EditVorlInputLayer* input = openPhrase(index);
        ASSERT_NE(input, nullptr) << testing::dumpTree();
        EXPECT_EQ(input->getIndex(), index);
        EXPECT_EQ(input->getEditBox()->getText(), settings()->getMyVorl(index));
    }
}

TEST_F(EditVorlLayersTest, WhatIsTypedIsCleanedAndCutTo13CharactersAndNothingDisablesTheUpdate) {
    EditVorlInputLayer* screen = openPhrase(0);
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    struct Case {
        const char* typed;
        const char* kept;
        bool updatable;
    };
    // The cut counts characters, not bytes: the 15 kana are cut to 13 just as the 20 letters are,
    // although a kana takes 3 bytes in UTF-8. Blanks at the ends go while the one inside stays;
    // five spaces leave nothing, which disables the button.
    for (const Case c : {Case{"abcdefghijklmnopqrst", "abcdefghijklm", true}, Case{"     ", "", false},
                         Case{"\t Go go! \n", "Go go!", true}, Case{"あいうえおかきくけこさしすせそ", "あいうえおかきくけこさしす", true}}) {
        SCOPED_TRACE(c.typed);
        type(screen, c.typed);
        EXPECT_EQ(screen->getEditBox()->getText(), c.kept);
        EXPECT_EQ(updateEnabled(screen), c.updatable);
    }
}

TEST_F(EditVorlLayersTest, AnAcceptedPhraseIsStoredAndTheSavedNoticeLeadsBackToTheMenu) {
    EditVorlInputLayer* screen = openPhrase(2);
    ASSERT_NE(screen, nullptr);
    // 14 characters, so the second exclamation mark is cut and the stored phrase ends in one.
    type(screen, "Thanks a lot!!");
    pressUpdate(screen);
    EXPECT_EQ(settings()->getMyVorl(2), "Thanks a lot!");
    EXPECT_TRUE(testing::findByMember(screen, "okPop")->isVisible());
    EXPECT_FALSE(testing::findByMember(screen, "ngPop")->isVisible());
    ASSERT_TRUE(testing::tap(testing::findByName(screen, "closeButton")));
    testing::runFor(kTimeline);
    testing::step();
    auto* menu = dynamic_cast<EditVorlMenuLayer*>(shownScreen());
    ASSERT_NE(menu, nullptr) << testing::dumpTree();
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(menu, "label3"))->getString(), "Thanks a lot!");
}

TEST_F(EditVorlLayersTest, APhraseWithAForbiddenWordShowsTheRefusalAndKeepsTheStoredOne) {
    // Read before the edit, since a refused phrase must leave the settings as they were.
    const std::string before = settings()->getMyVorl(1);
    EditVorlInputLayer* screen = openPhrase(1);
    ASSERT_NE(screen, nullptr);
    type(screen, "you badword");
    pressUpdate(screen);
    EXPECT_EQ(settings()->getMyVorl(1), before);
    EXPECT_TRUE(testing::findByMember(screen, "ngPop")->isVisible());
    EXPECT_TRUE(testing::findByMember(screen, "popupBack")->isVisible());
    // The backdrop takes the touches meant for what lies under it.
    ASSERT_TRUE(testing::tap(testing::findByMember(screen, "updateButton")));
    EXPECT_TRUE(testing::findByMember(screen, "ngPop")->isVisible());
    ASSERT_TRUE(testing::tap(testing::findByName(screen, "okButton")));
    testing::runFor(kTimeline);
    EXPECT_FALSE(testing::findByMember(screen, "ngPop")->isVisible());
    EXPECT_FALSE(testing::findByMember(screen, "popupBack")->isVisible());
    // Closing the refusal stays on the input screen so the phrase can be changed, unlike the saved
    // notice, which leads back to the list.
    EXPECT_EQ(shownScreen(), screen);
}

TEST_F(EditVorlLayersTest, TheHeadersBackLeadsFromTheInputToTheMenuAndFromTheMenuToTheOthersMenu) {
    EditVorlInputLayer* screen = openPhrase(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing::tap(testing::findByMember(screen, "backButton")));
    testing::runFor(kTimeline);
    testing::step();
    EditVorlMenuLayer* menu = dynamic_cast<EditVorlMenuLayer*>(shownScreen());
    ASSERT_NE(menu, nullptr) << testing::dumpTree();
    ASSERT_TRUE(testing::tap(testing::findByMember(menu, "backButton")));
    testing::runFor(kTimeline);
    testing::step();
    EXPECT_NE(dynamic_cast<OthersMenuLayer*>(shownScreen()), nullptr) << testing::dumpTree();
}

}  // namespace
