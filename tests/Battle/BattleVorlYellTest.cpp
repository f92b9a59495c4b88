/*
 * Tests the two message layers of the battle screen: the phrase layer, whose taps send a "vorl"
 * request and whose received phrases fly across the screen, and the yell layer, which spends
 * reserved points on fellow players. Taps go in through the engine's test input, and what was sent
 * is read from the fixture's request list. A test notes `requests().size()` before it acts and
 * then looks only at what came after that position. Requests have to be flushed before they are
 * counted, and the flush itself adds one "vorl" request, so phrase counts include it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/Battle/BattleVorlPlayLayer.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/LayerColor.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/Battle/BattlePanelScreenFixture.h"

namespace {

namespace testing = engine::testing;
using State = engine::Control::State;

// Seventeen characters, long enough for a button to switch from the normal title size of 22 to 14.
constexpr const char* kLongPhrase = "とてもとても長い自分のフレーズです";

class BattleVorlYellTest : public kivtest::BattlePanelScreenFixture {
protected:
    BattleVorlLayer* vorl() const { return screen->getVorlLayer(); }
    BattleYellLayer* yell() const { return screen->getYellLayer(); }
    // Buttons of one page in child order, with other children left out. The tests pick buttons by
    // position, so they depend on the order in which the layout lists them.
    std::vector<engine::ControlButton*> pageButtons(int page) const {
        std::vector<engine::ControlButton*> buttons;
        for (engine::Node* child : vorl()->getPage(page)->getChildren()) {
            if (auto* button = dynamic_cast<engine::ControlButton*>(child)) buttons.push_back(button);
        }
        return buttons;
    }
    // The button is disabled in a newly opened battle, so the layer is enabled before the tap. A
    // failed `ASSERT_TRUE` leaves only this helper, and the calling test goes on.
    void openVorl() {
        screen->enableVorlLayer();
        testing::tap(centreOf(vorl()->getVorlButton()));
        ASSERT_TRUE(vorl()->isOpen());
    }
    // Does not flush: the caller runs `flushFrames()` first, and the flush mark then appears as
    // the last phrase.
    std::vector<std::string> phrasesSince(std::size_t from) {
        std::vector<std::string> phrases;
        for (const kivtest::BattleRequest& request : namedSince(from, "vorl")) {
            phrases.push_back(request.fields->stringValue("vorl"));
        }
        return phrases;
    }
    // The yells the server received, as "target:point".
    std::vector<std::string> yellsSince(std::size_t from) {
        // Flushing here spares the callers a separate step. The mark is a "vorl" request, so the
        // filter on "yell" drops it and an empty result means that no yell was sent.
        flushFrames();
        std::vector<std::string> yells;
        for (const kivtest::BattleRequest& request : namedSince(from, "yell")) {
            yells.push_back(std::to_string(request.fields->intValue("target")) + ":" +
                            std::to_string(request.fields->intValue("point")));
        }
        return yells;
    }
};

TEST_F(BattleVorlYellTest, ThePlayersOwnPhrasesFillTheFourthPageAndALongOneGetsTheSmallFont) {
    // The phrase is saved before the battle opens, because the page takes its titles from the
    // saved data.
    kiv::SaveDataManager::getInstance()->setMyVorl(kLongPhrase, 0);
    openBattle();
    const std::vector<engine::ControlButton*> own = pageButtons(BattleVorlLayer::kOwnPhrasesPage);
    ASSERT_EQ(own.size(), 6u);
    // The buttons run in reverse to the save slots: the last one shows slot 0 and the first one
    // slot 5.
    EXPECT_EQ(own.back()->getTitleForState(State::NORMAL), kLongPhrase);
    EXPECT_EQ(own.back()->getTitleForState(State::DISABLED), kLongPhrase);
    EXPECT_FLOAT_EQ(own.back()->getTitleTTFSizeForState(State::NORMAL), 14);
    EXPECT_FLOAT_EQ(own.back()->getTitleTTFSizeForState(State::HIGHLIGHTED), 14);
    EXPECT_EQ(own.front()->getTitleForState(State::NORMAL), kiv::SaveDataManager::getInstance()->getMyVorl(5));
    EXPECT_FLOAT_EQ(own.front()->getTitleTTFSizeForState(State::NORMAL), 22);
    EXPECT_FALSE(vorl()->isOpen());
    EXPECT_FALSE(vorl()->getVorlButton()->isEnabled());
}

TEST_F(BattleVorlYellTest, APhraseTapSendsItsTitleWithAHeightAndTouchesOpenSwitchAndClose) {
    openBattle();
    openVorl();
    EXPECT_EQ(kivtest::soundsPlayed("se/se_vorl_open.mp3"), 1u);
    EXPECT_TRUE(vorl()->getPage(0)->isVisible());
    std::size_t before = requests().size();
    testing::tap(centreOf(pageButtons(0)[5]));
    flushFrames();
    ASSERT_EQ(namedSince(before, "vorl").size(), 2u);  // the phrase, then the flush mark
    const kivtest::BattleRequest phrase = namedSince(before, "vorl")[0];
    EXPECT_EQ(phrase.fields->stringValue("vorl"), "よろしく！");
    // The default of -1 makes a request without a height fail the range check, as valid heights
    // run from 0 to 99.
    const int y = phrase.fields->intValue("y", -1);
    EXPECT_GE(y, 0);
    EXPECT_LE(y, 99);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_vorl.mp3"), 1u);

    // Switching tabs keeps the layer open and shows one page in place of the other.
    testing::tap(centreOf(vorl()->getTab(1)));
    EXPECT_TRUE(vorl()->isOpen());
    EXPECT_TRUE(vorl()->getPage(1)->isVisible());
    EXPECT_FALSE(vorl()->getPage(0)->isVisible());
    EXPECT_TRUE(vorl()->getTab(1)->isHighlighted());

    // This point lies outside the layer's controls, and a tap there closes it.
    testing::tap(engine::Vec2(320, 1050));
    EXPECT_FALSE(vorl()->isOpen());

    openVorl();
    // Without a callback a tap is ignored altogether: no phrase goes out and no sound plays. The
    // sound count is cumulative, so it is compared with the value from before the tap.
    vorl()->setVorlCallback(nullptr);
    before = requests().size();
    const std::size_t sounds = kivtest::soundsPlayed("se/se_vorl.mp3");
    testing::tap(centreOf(pageButtons(1)[0]));
    flushFrames();
    EXPECT_EQ(phrasesSince(before).size(), 1u);  // only the flush mark
    EXPECT_EQ(kivtest::soundsPlayed("se/se_vorl.mp3"), sounds);

    // While the layer is kept open, `close()` has no effect. Once that is lifted, the button that
    // opens the layer also closes it.
    vorl()->setKeptOpen(true);
    vorl()->close();
    EXPECT_TRUE(vorl()->isOpen());
    vorl()->setKeptOpen(false);
    testing::tap(centreOf(vorl()->getVorlButton()));
    EXPECT_FALSE(vorl()->isOpen());
}

TEST_F(BattleVorlYellTest, AVorlFliesAtItsHeightInTheColourOfItsSendersPanel) {
    openAndDeal();
    BattleVorlPlayLayer* flying = screen->getVorlPlayLayer();
    ASSERT_NE(flying, nullptr);
    const float height = flying->getContentSize().height;
    struct Flight {
        int playerIndex;
        int y;
        float expectedY;
        engine::Color4B color;
    };
    // Heights are clamped to a margin of 18 at both ends: -5 lands at 18, while 100 and 250 both
    // land at the layer's height minus 18. The colour follows the sender's index.
    for (const Flight& flight : {Flight{0, -5, 18, {255, 80, 80, 255}}, Flight{1, 100, height - 18, {70, 255, 70, 255}},
                                 Flight{2, 250, height - 18, {255, 231, 15, 255}}}) {
        SCOPED_TRACE(flight.y);
        // Removes leftovers so that exactly one label, the one just delivered, is found below.
        flying->removeAllChildren();
        deliver(R"({"name":"vorl","by":)" + std::to_string(flight.playerIndex) + R"(,"y":)" + std::to_string(flight.y) +
                R"(,"vorl":"がんばろう！"})");
        auto labels = testing::findAll<engine::Label>(flying);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_FLOAT_EQ(labels[0]->getPositionY(), flight.expectedY);
        EXPECT_EQ(labels[0]->getTextColor().r, flight.color.r);
        EXPECT_EQ(labels[0]->getTextColor().g, flight.color.g);
        EXPECT_EQ(labels[0]->getTextColor().b, flight.color.b);
        const float width = labels[0]->getContentSize().width;
        // Checked before more frames run, while the label is still at its start, half its width
        // beyond 640 and cut to a whole number. A width of 101 gives 690.5, so 690.
        EXPECT_FLOAT_EQ(labels[0]->getPositionX(), static_cast<float>(static_cast<int>(640 + width / 2)));
        // The flight is over and its label removed within 3.05 seconds.
        testing::runFor(3.05f);
        EXPECT_TRUE(testing::findAll<engine::Label>(flying).empty());
    }
    EXPECT_TRUE(screen->getFellowPanel(1)->getVorlAnimation()->isVisible());
}

TEST_F(BattleVorlYellTest, TheTargetButtonsNameThePartnersAndSkipTheFallen) {
    openBattle();
    // Index 1 is the local player and gets no button. The other three fill buttons 1 to 3 in
    // server order, and P13 with 0 HP keeps its place as a disabled "-".
    seat({partnerEntry(12, 0), localEntry(), partnerEntry(13, 2, R"(,"hp":0)"), partnerEntry(14, 3)});
    struct Expected {
        std::string title;
        int tag;
    };
    // A tag is the player index a yell will be sent to, so P14 on button 3 has tag 3. The tag -2
    // marks a button without a target, and -1 on button 0 stands for everyone.
    const std::vector<Expected> expected = {{"P12", 0}, {"-", -2}, {"P14", 3}};
    yell()->setYellEnabled(true);
    EXPECT_EQ(yell()->getTargetButton(0)->getTag(), -1);
    EXPECT_TRUE(yell()->getTargetButton(0)->isEnabled());
    for (int button = 1; button <= 3; ++button) {
        const Expected& want = expected[static_cast<std::size_t>(button - 1)];
        EXPECT_EQ(yell()->getTargetButton(button)->getTitleForState(State::NORMAL), want.title) << button;
        EXPECT_EQ(yell()->getTargetButton(button)->getTag(), want.tag) << button;
        EXPECT_EQ(yell()->getTargetButton(button)->isEnabled(), want.tag != -2) << button;
    }

    // Seating again replaces the earlier names, and both empty seats turn into disabled buttons
    // just like a fallen player.
    seat({localEntry(), partnerEntry(12, 1), "null", "null"});
    yell()->setYellEnabled(true);
    EXPECT_TRUE(yell()->getTargetButton(0)->isEnabled());
    for (int button = 2; button <= 3; ++button) {
        EXPECT_EQ(yell()->getTargetButton(button)->getTitleForState(State::NORMAL), "-") << button;
        EXPECT_FALSE(yell()->getTargetButton(button)->isEnabled()) << button;
    }

    // A shorter array reads as empty seats.
    yell()->setPlayerIndexesAndNames(kivtest::array("[" + partnerEntry(12, 0) + "]"), kMyId);
    EXPECT_EQ(yell()->getTargetButton(1)->getTag(), 0);
    EXPECT_EQ(yell()->getTargetButton(2)->getTag(), -2);
    EXPECT_EQ(yell()->getTargetButton(3)->getTitleForState(State::NORMAL), "-");
}

TEST_F(BattleVorlYellTest, AYellGoesToItsTargetOnlyWhenTheReserveCoversIt) {
    openBattle();
    seat({partnerEntry(12, 0), localEntry(), partnerEntry(13, 2, R"(,"hp":0)"), partnerEntry(14, 3)});
    // With no points in reserve the button is disabled, and a tap on it must not open the layer.
    EXPECT_FALSE(yell()->getYellButton()->isEnabled());
    testing::tap(centreOf(yell()->getYellButton()));
    EXPECT_FALSE(yell()->isOpen());

    controller->turnCount = 1;
    controller->setReservedYellPoint(1, 5);
    EXPECT_EQ(yell()->getReservedYellPointLabel()->getString(), "5");
    EXPECT_TRUE(yell()->getYellButton()->isEnabled());
    testing::tap(centreOf(yell()->getYellButton()));
    ASSERT_TRUE(yell()->isOpen());
    std::size_t before = requests().size();
    testing::tap(centreOf(yell()->getTargetButton(1)));
    // A yell to a single player costs three points, which takes the reserve from 5 to 2. The layer
    // stays open for the next one.
    EXPECT_EQ(yellsSince(before), (std::vector<std::string>{"0:3"}));
    EXPECT_EQ(yell()->getReservedYellPointLabel()->getString(), "2");

    // ALL costs one point for each living fellow: P12 and P14.
    before = requests().size();
    testing::tap(centreOf(yell()->getTargetButton(0)));
    EXPECT_EQ(yellsSince(before), (std::vector<std::string>{"-1:1"}));
    // Two living fellows at one point each use up the remaining 2. With nothing left, the single
    // targets are disabled.
    EXPECT_EQ(yell()->getReservedYellPointLabel()->getString(), "0");
    EXPECT_FALSE(yell()->getTargetButton(1)->isEnabled());

    // Two points would pay for ALL but not for the three of a single target, so the tap on P14
    // sends nothing and leaves the layer open.
    controller->setReservedYellPoint(1, 2);
    before = requests().size();
    testing::tap(centreOf(yell()->getTargetButton(3)));
    EXPECT_TRUE(yellsSince(before).empty());
    EXPECT_TRUE(yell()->isOpen());
    // Closing the layer by a tap beside it must not send a yell either.
    testing::tap(engine::Vec2(100, 1050));
    EXPECT_FALSE(yell()->isOpen());
    EXPECT_TRUE(yellsSince(before).empty());
}

}  // namespace
