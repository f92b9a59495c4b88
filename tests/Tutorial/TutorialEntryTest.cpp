/*
 * Plays a new player's first steps through taps and typing, then checks both the screen and what
 * lies behind it: the sandbox's player records, the stored partner type and the saved user id. The
 * fixture puts sound, word list, battle layout and master data in place before a test opens the
 * name entry or the starter choice. From there a test reaches nodes by member name, taps them and
 * steps a frame so the result can be read. Registration is answered some frames later, so tests
 * wait for the indicator to go or for the next screen to appear. Failures are staged by giving the
 * register path another answer before the starter is confirmed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/VersionCheck.h"
#include "Classes/ConnectionErrorLayer.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/NGWordValidator.h"
#include "Classes/PopupLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/Tutorial/TutorialBattleLayer.h"
#include "Classes/Tutorial/TutorialInputNameLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "Classes/Tutorial/TutorialMonsterSelectCell.h"
#include "Classes/Tutorial/TutorialMonsterSelectLayer.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TextEntry.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "sandbox/StatusSwitch.h"
#include "tests/PlayedSounds.h"
#include "tests/TestResourceFiles.h"
#include "tests/TestWordList.h"
#include "tests/sandbox/SandboxScreenFixture.h"
#include "tests/support/RecordingOwner.h"

namespace {

using namespace sandboxtest;
using sandbox::StatusSwitch;
namespace testing = engine::testing;

// Tests that stage a failure set their answer for this path in the status switch. With nothing
// set, the sandbox registers the player itself.
constexpr const char* kRegisterPath = "/register";
constexpr const char* kYes = "se/se_yes.mp3";
constexpr const char* kNo = "se/se_no.mp3";
// Once a starter is chosen, its pictures keep the full colour and those of the other two cells are
// tinted to 128 of 255, about half brightness.
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kDimmed(128, 128, 128);

// The labels of the starter screen's detail area, by member name.
const std::vector<std::string> kDetailLabels = {"monsterNameLabel", "skillNameLabel", "skillDescriptionLabel",
                                                "combinationSkillLabel", "combinationSkillDescriptionLabel",
                                                "costLabel", "hpLabel", "atkLabel", "intLabel"};

// A new player's way into the tutorial against the sandbox: the name entry and the starter
// choice read through the tutorial's library, the sandbox's master data loaded by a version
// check, taps and typing as a person makes them.
class TutorialEntryTest : public SandboxScreenFixture {
protected:
    // The order matters: the word list is written before the validator is initialised, which makes
    // "badword" a forbidden name, and the files and user id are set before the first request goes
    // out.
    TutorialEntryTest() {
        kivtest::writeFile(harness.resourcePath(), kYes, "s");
        kivtest::writeWordList(harness.resourcePath(), "badword\n");
        NGWordValidator::initNGWordCollection();
        // The battle the registration leads to, as far as its screen.
        kivtest::writeFile(harness.resourcePath(), "ccb/Battle/BattleLayer.layout",
                           R"({"format":1,"root":{"class":"BattleLayer","properties":{"size":["100%","100%"]}}})");
        // Starting from 0 lets the tests tell a registered device from an unregistered one:
        // success replaces the 0 with the new account's id, a refusal leaves it.
        kiv::SaveDataManager::getInstance()->setUserId(0);
        loadMasters();
    }
    // The delegate is cleared before the release because owner_ is destroyed right after this
    // body. Should something else still hold the request, it no longer points at a dead owner.
    ~TutorialEntryTest() override {
        versionCheck_->setDelegate(nullptr);
        versionCheck_->release();
    }

    // A method of its own because the ASSERT macros return from the function they stand in, which
    // a constructor does not allow. A fatal failure here ends only this method, but gtest then
    // skips the test body. The object made with new is held until the destructor releases it.
    void loadMasters() {
        versionCheck_ = new HomeApi::VersionCheck(&owner_);
        versionCheck_->sendRequest();
        // The answer arrives over later frames, so the wait ends with the first callback the owner
        // records. That one has to be a completion with status 1, or the starter data the screens
        // read would be missing.
        ASSERT_TRUE(settle([&] { return !owner_.calls.empty(); }));
        ASSERT_EQ(owner_.calls.front(), (testsupport::OwnerCall{testsupport::OwnerCallback::Completed, 1}));
    }

    static TutorialManager* tutorial() { return TutorialManager::sharedManager(); }
    // Reads 0 when no starter has been stored. The stored values run from 1 to 3, so 0 cannot be
    // mistaken for a choice.
    static int partnerType() {
        return engine::UserDefault::getInstance()->getIntegerForKey(TutorialManager::kPartnerTypeKey, 0);
    }
    // A node that is not found counts as hidden. A false result therefore does not prove that the
    // member exists, while a true one does.
    static bool visible(engine::Node* root, const std::string& member) {
        engine::Node* node = testing::findByMember(root, member);
        return node != nullptr && node->isVisible();
    }
    // A missing label gives a marker text with the member's name instead of an empty string. A
    // check for "" then fails on a missing label, and the message says which one it was.
    static std::string textOf(engine::Node* root, const std::string& member) {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    // Looks for the node's name first and falls back to the layout member name, so one helper
    // serves both kinds of button. The extra frame after the tap lets its effects show before the
    // caller checks them. False means that the node was missing or the tap reported failure.
    static bool tapNamed(engine::Node* root, const std::string& name) {
        engine::Node* node = testing::findByName(root, name);
        if (node == nullptr) node = testing::findByMember(root, name);
        if (node == nullptr || !testing::tap(node)) return false;
        testing::step();
        return true;
    }
    // The animation manager is kept as the screen's user object. An empty string means that no
    // timeline is running, which is kept apart from a screen that has no manager at all.
    static std::string runningTimeline(engine::Node* screen) {
        auto* manager = dynamic_cast<engine::AnimationManager*>(screen->getUserObject());
        return manager != nullptr ? manager->getRunningSequenceName() : "<no manager>";
    }

    // --- The name entry ---

    static TutorialInputNameLayer* openNameEntry() {
        // Goes in through the tutorial's own start and then lets 0.4 s pass before reading the
        // shown screen. The result is null if another screen is up, so callers assert on it first.
        TutorialManager::startTutorial();
        testing::runFor(0.4f);
        return dynamic_cast<TutorialInputNameLayer*>(shownScreen());
    }
    // The box is emptied first because one test types several names in a row, and a leftover would
    // become part of the next. With endByReturn false, editing ends in another way than by the
    // return key.
    static void type(TutorialInputNameLayer* screen, const std::string& text, bool endByReturn = true) {
        screen->getEditBox()->setText("");
        ASSERT_TRUE(testing::typeInto(screen->getEditBox(), text, endByReturn));
    }

    // --- The starter choice ---

    static TutorialMonsterSelectLayer* openStarters(const std::string& playerName) {
        // Skips the name entry by setting the name directly. The registration sends this name, so
        // a test can find its account again with playersNamed.
        tutorial()->setPlayerName(playerName);
        kiv::transitionTo(tutorial()->loadCCB(LayoutNames::TutorialMonsterSelectLayer, nullptr));
        testing::step();
        return dynamic_cast<TutorialMonsterSelectLayer*>(shownScreen());
    }
    // A picture of the cell, by its member name: a child, since the cell itself carries the
    // screen's member name "monster1" to "monster3".
    static engine::Node* pictureOf(TutorialMonsterSelectCell* cell, const std::string& member) {
        // When the picture is missing, the failure is recorded and the cell itself is returned
        // instead of null. Callers can then go on to ask for visibility or colour without a crash,
        // and the test still fails.
        for (engine::Node* child : cell->getChildren()) {
            if (child->getLayoutMemberName() == member) return child;
        }
        ADD_FAILURE() << "no " << member;
        return cell;
    }
    // The index counts from 0 but the pictures are named from 1: index 1 taps "monsterBack2" in
    // the second cell, the one background picture visible there.
    static bool tapStarter(TutorialMonsterSelectLayer* screen, int index) {
        TutorialMonsterSelectCell* cell = screen->getCell(index);
        if (cell == nullptr || !testing::tap(pictureOf(cell, "monsterBack" + std::to_string(index + 1)))) return false;
        testing::step();
        return true;
    }
    // Decides on the starter and confirms; the registration is then on its way.
    static void chooseAndConfirm(TutorialMonsterSelectLayer* screen, int index) {
        // A starter has to be tapped first, since the decide button opens no confirmation without
        // a choice. A failed ASSERT leaves only this helper, so the calling test still runs its
        // own checks afterwards.
        ASSERT_TRUE(tapStarter(screen, index));
        ASSERT_TRUE(tapNamed(screen, "decideButton"));
        ASSERT_TRUE(tapNamed(screen, "confirmOkButton"));
    }
    // The indicator is shown from the confirmation until the answer has been handled, so its
    // absence marks the end of the exchange. The screen is read on every pass and has to stay
    // alive for the whole wait.
    static bool awaitAnswer(TutorialMonsterSelectLayer* screen) {
        return settle([&] { return screen->getActivityIndicator() == nullptr; });
    }
    static engine::ControlButton* decideButton(TutorialMonsterSelectLayer* screen) {
        return dynamic_cast<engine::ControlButton*>(testing::findByMember(screen, "decideButton"));
    }
    // This popup has its own tag, apart from the default one under which the forbidden-name
    // message appears. Null means that no such popup is open.
    static PopupLayer* connectionErrorOf(engine::Node* screen) {
        return dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagConnectionError));
    }
    // Gathers every match rather than the first, so a test can prove that one confirmation made
    // exactly one account. The pointers lead to the sandbox's own records, and later changes on
    // the server show through them.
    std::vector<sandbox::PlayerRecord*> playersNamed(const std::string& name) {
        std::vector<sandbox::PlayerRecord*> named;
        for (sandbox::PlayerRecord* player : world.world().players()) {
            if (player->name == name) named.push_back(player);
        }
        return named;
    }

private:
    // Records the version check's callbacks. The request is given its address in loadMasters,
    // which is why the destructor detaches it.
    testsupport::RecordingOwner owner_;
    HomeApi::VersionCheck* versionCheck_ = nullptr;
};

// --- The name entry ---------------------------------------------------------------------------

TEST_F(TutorialEntryTest, TheNameBoxKeepsTheFirstEightCharactersWithoutLineBreaksOnceEditingEnds) {
    TutorialInputNameLayer* screen = openNameEntry();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_FALSE(testing::logs().contains("Assert failed"));
    engine::EditBox* box = screen->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), testing::findByMember(screen, "userNameInputNode"));
    EXPECT_EQ(box->getInputMode(), engine::EditBox::InputMode::SINGLE_LINE);
    EXPECT_TRUE(visible(screen, "inputLayer"));
    EXPECT_FALSE(visible(screen, "confirmNode"));

    struct Case {
        const char* typed;
        bool endByReturn;
        const char* kept;
    };
    // "Shiroganeko" has 11 characters and keeps 8. The Japanese name also has 11 and keeps 8,
    // which shows that characters are counted and not bytes, as each of these takes three bytes in
    // UTF-8. "abcdefgh" sits exactly on the limit and stays whole, the spaces around "Mio" are
    // dropped, and the break after "Rin" goes even when editing ends without return.
    const std::vector<Case> cases = {
        {"Shiroganeko\n", true, "Shirogan"},
        {"あいうえおかきくけこさ\n", true, "あいうえおかきく"},
        {"Rin\n", false, "Rin"},
        {"  Mio  ", true, "Mio"},
        {"abcdefgh", true, "abcdefgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(screen, c.typed, c.endByReturn);
        EXPECT_EQ(box->getText(), c.kept);
    }
}

TEST_F(TutorialEntryTest, OkWithAnEmptyBoxDoesNothingAndAForbiddenNameIsRefusedWithAPopup) {
    TutorialInputNameLayer* screen = openNameEntry();
    ASSERT_NE(screen, nullptr);
    // The tap itself succeeds, so the missing sound, popup and timeline show that the handler
    // turned the empty name down without any reaction.
    ASSERT_TRUE(tapNamed(screen, "okButton"));
    EXPECT_EQ(kivtest::soundsPlayed(kYes), 0u);
    EXPECT_EQ(screen->getChildByTag(QVLayer::kPopupTagDefault), nullptr);
    EXPECT_EQ(runningTimeline(screen), "");

    type(screen, "badword");
    ASSERT_TRUE(tapNamed(screen, "okButton"));
    auto* popup = dynamic_cast<PopupLayer*>(screen->getChildByTag(QVLayer::kPopupTagDefault));
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    EXPECT_NE(testing::findByText(popup, TutorialInputNameLayer::kForbiddenNameMessage), nullptr);
    EXPECT_EQ(kivtest::soundsPlayed(kYes), 0u);
    // The accepted name in the next test needs this long to switch to the confirmation. Waiting
    // here as well makes sure that a switch wrongly begun would have become visible.
    testing::runFor(0.3f);
    EXPECT_TRUE(visible(screen, "inputLayer"));
    EXPECT_FALSE(visible(screen, "confirmNode"));
    // The refused text must not reach the manager, because its stored name is the one used for the
    // registration.
    EXPECT_EQ(tutorial()->getPlayerName(), "");
}

TEST_F(TutorialEntryTest, OkAsksForConfirmationAndCancelGoesBackToTheInput) {
    TutorialInputNameLayer* screen = openNameEntry();
    ASSERT_NE(screen, nullptr);
    type(screen, "Rin");
    ASSERT_TRUE(tapNamed(screen, "okButton"));
    EXPECT_EQ(kivtest::soundsPlayed(kYes), 1u);
    // Read straight after the tap, while the switch is still running. Which half of the screen is
    // visible is checked only after the 0.3 s that follow.
    EXPECT_EQ(runningTimeline(screen), TutorialInputNameLayer::kSwitchToConfirm);
    testing::runFor(0.3f);
    EXPECT_TRUE(visible(screen, "confirmNode"));
    EXPECT_FALSE(visible(screen, "inputLayer"));
    EXPECT_EQ(textOf(screen, "confirmNameLabel"), "「Rin」");

    ASSERT_TRUE(tapNamed(screen, "confirmCancelButton"));
    EXPECT_EQ(kivtest::soundsPlayed(kNo), 1u);
    testing::runFor(0.2f);
    EXPECT_TRUE(visible(screen, "inputLayer"));
    EXPECT_FALSE(visible(screen, "confirmNode"));
    // Cancel plays the way back on the same screen object; no new name entry is opened.
    EXPECT_EQ(shownScreen(), screen);
}

// The whole way in, as a new player takes it: the name, the second starter, the battle.
TEST_F(TutorialEntryTest, ANewPlayerNamesThemselfChoosesAStarterAndIsRegisteredIntoTheBattle) {
    TutorialInputNameLayer* nameEntry = openNameEntry();
    ASSERT_NE(nameEntry, nullptr);
    type(nameEntry, "Tamaki");
    ASSERT_TRUE(tapNamed(nameEntry, "okButton"));
    testing::runFor(0.3f);
    ASSERT_TRUE(tapNamed(nameEntry, "confirmOkButton"));
    // Confirming the name leads to another scene, so nameEntry is not used from here on and the
    // starter screen is fetched anew once it is shown.
    auto* starters = settleOn<TutorialMonsterSelectLayer>();
    ASSERT_NE(starters, nullptr) << testing::dumpTree();
    EXPECT_EQ(tutorial()->getPlayerName(), "Tamaki");
    EXPECT_EQ(tutorial()->getTutorialId(), TutorialMonsterSelectLayer::kStepId);

    // Index 1 is the second cell, hence partner 2 in the server's record further down.
    chooseAndConfirm(starters, 1);
    ASSERT_NE(settleOn<TutorialBattleLayer>(), nullptr) << testing::dumpTree();
    EXPECT_EQ(tutorial()->getTutorialId(), TutorialManager::kBattleStepId);
    const std::vector<sandbox::PlayerRecord*> registered = playersNamed("Tamaki");
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered.front()->partner, 2);
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getUserId(), registered.front()->userId);
    // The client's own step changes at once, but the report to the sandbox travels as a request of
    // its own. The record is therefore polled until the step arrives.
    EXPECT_TRUE(settle([&] { return registered.front()->tutorial == TutorialManager::kBattleStepId; }));
}

// --- The starter choice -----------------------------------------------------------------------

TEST_F(TutorialEntryTest, BeforeAChoiceEachCellShowsItsOwnStarterAndTheDetailsAndDecideAreEmpty) {
    TutorialMonsterSelectLayer* screen = openStarters("Nao");
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_FALSE(testing::logs().contains("Assert failed"));
    EXPECT_EQ(screen->getSelectedChoice(), TutorialMonsterSelectLayer::kNoChoice);
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE(cell);
        TutorialMonsterSelectCell* shown = screen->getCell(cell);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getMonsterIndex(), cell);
        // All three cells hold the pictures of all three starters and differ only in which pair is
        // visible: cell 0 shows "monster1" and "monsterBack1" and hides those numbered 2 and 3.
        for (int starter = 1; starter <= 3; ++starter) {
            EXPECT_EQ(pictureOf(shown, "monster" + std::to_string(starter))->isVisible(), starter == cell + 1);
            EXPECT_EQ(pictureOf(shown, "monsterBack" + std::to_string(starter))->isVisible(), starter == cell + 1);
        }
        EXPECT_FALSE(visible(shown, "arrowIcon"));
    }
    for (const std::string& label : kDetailLabels) EXPECT_EQ(textOf(screen, label), "") << label;
    EXPECT_TRUE(testing::findByMember(screen, "faceIcon")->getChildren().empty());

    // The button can be tapped before a choice, yet it neither opens the confirmation nor plays
    // the accepting sound.
    ASSERT_TRUE(tapNamed(screen, "decideButton"));
    EXPECT_FALSE(visible(screen, "confirmNode"));
    EXPECT_EQ(kivtest::soundsPlayed(kYes), 0u);
}

// Each cell registers its own starter: "partner_type" and the server's partner are the cell's
// place plus one, and the details shown are that unit's.
TEST_F(TutorialEntryTest, EachCellShowsItsStarterAndRegistersItsPartnerType) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        // A fresh name each round keeps the accounts apart, so the count of one further down
        // covers just this round's registration.
        const std::string name = "Cell" + std::to_string(index);
        TutorialMonsterSelectLayer* screen = openStarters(name);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(tapStarter(screen, index));
        EXPECT_EQ(screen->getSelectedChoice(), index);

        // The expected texts come from the loaded master data instead of literals. The check for a
        // non-empty name guards against a missing record, with which empty labels would match
        // empty fields and prove nothing.
        const kiv::KivMasterData kind =
            kiv::KivMasterDataManager::recordOf(TutorialMonsterSelectLayer::kStarterIds[static_cast<std::size_t>(index)]);
        ASSERT_FALSE(kind.name.str().empty());
        EXPECT_EQ(textOf(screen, "monsterNameLabel"), kind.name.str());
        EXPECT_EQ(textOf(screen, "skillNameLabel"), kind.skill.name.str());
        EXPECT_EQ(textOf(screen, "skillDescriptionLabel"), kind.skill.description.str());
        EXPECT_EQ(textOf(screen, "combinationSkillLabel"), kind.combinationSkill.name.str());
        EXPECT_EQ(textOf(screen, "combinationSkillDescriptionLabel"), kind.combinationSkill.description.str());
        EXPECT_EQ(textOf(screen, "costLabel"), std::to_string(kind.cost));
        EXPECT_EQ(textOf(screen, "hpLabel"), std::to_string(kind.initHp));
        EXPECT_EQ(textOf(screen, "atkLabel"), std::to_string(kind.initAtk));
        EXPECT_EQ(textOf(screen, "intLabel"), std::to_string(kind.initInt));
        // A single child shows that exactly one portrait was put into the place that was empty
        // before the choice.
        EXPECT_EQ(testing::findByMember(screen, "faceIcon")->getChildren().size(), 1u);
        for (int cell = 0; cell < 3; ++cell) {
            TutorialMonsterSelectCell* other = screen->getCell(cell);
            const std::string number = std::to_string(cell + 1);
            // With index 1, the second cell keeps white pictures and the arrow, while the first
            // and third are dimmed and show none.
            const engine::Color3B& color = cell == index ? kWhite : kDimmed;
            EXPECT_EQ(visible(other, "arrowIcon"), cell == index) << cell;
            EXPECT_EQ(pictureOf(other, "monster" + number)->getColor(), color) << cell;
            EXPECT_EQ(pictureOf(other, "monsterBack" + number)->getColor(), color) << cell;
        }

        ASSERT_TRUE(tapNamed(screen, "decideButton"));
        EXPECT_TRUE(visible(screen, "confirmNode"));
        EXPECT_EQ(textOf(screen, "confirmNameLabel"), kind.name.str() + "でよろしいですか");
        // Decide is disabled while the confirmation is open, so the same choice cannot open it a
        // second time.
        EXPECT_FALSE(decideButton(screen)->isEnabled());

        ASSERT_TRUE(tapNamed(screen, "confirmOkButton"));
        // Touch is off while the registration is on its way: one account per confirmation.
        EXPECT_NE(screen->getActivityIndicator(), nullptr);
        EXPECT_FALSE(inputEnabled());
        EXPECT_FALSE(visible(screen, "confirmNode"));
        // The choice is on the device before the server has answered, as the indicator is still up
        // at this point. That is why it outlasts a refused registration.
        EXPECT_EQ(partnerType(), index + 1);
        ASSERT_NE(settleOn<TutorialBattleLayer>(), nullptr) << testing::dumpTree();
        EXPECT_TRUE(inputEnabled());

        const std::vector<sandbox::PlayerRecord*> registered = playersNamed(name);
        ASSERT_EQ(registered.size(), 1u);
        EXPECT_EQ(registered.front()->partner, index + 1);
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getUserId(), registered.front()->userId);
    }
}

TEST_F(TutorialEntryTest, TheSameStarterAgainOrATouchBesideTheCellsLeavesTheDetailsAsTheyAre) {
    TutorialMonsterSelectLayer* screen = openStarters("Nao");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapStarter(screen, 2));
    // The portrait node is remembered so that it can be compared by identity later. The same
    // pointer after the second tap means that the details were left alone and not rebuilt with
    // equal content.
    engine::Node* face = testing::findByMember(screen, "faceIcon")->getChildren().at(0);
    ASSERT_TRUE(tapStarter(screen, 2));
    // The repeated tap still gives its sound, so only the details ignore it.
    EXPECT_EQ(kivtest::soundsPlayed(kYes), 2u);
    ASSERT_EQ(testing::findByMember(screen, "faceIcon")->getChildren().size(), 1u);
    EXPECT_EQ(testing::findByMember(screen, "faceIcon")->getChildren().at(0), face);

    // A point on the screen outside the three cells: it brings neither a sound nor a change of the
    // choice.
    testing::tap(engine::Vec2(320, 580));
    testing::step();
    EXPECT_EQ(screen->getSelectedChoice(), 2);
    EXPECT_EQ(kivtest::soundsPlayed(kYes), 2u);
}

TEST_F(TutorialEntryTest, UnderTheConfirmationATouchOnACellChangesNothingAndCancelReopensTheChoice) {
    TutorialMonsterSelectLayer* screen = openStarters("Nao");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapStarter(screen, 0));
    const std::string shownName = textOf(screen, "monsterNameLabel");
    ASSERT_TRUE(tapNamed(screen, "decideButton"));
    // Counted after the decide tap, so the comparison below covers only the tap made under the
    // confirmation.
    const std::size_t yes = kivtest::soundsPlayed(kYes);

    // The tap is delivered and the helper returns true; it is the screen that ignores it while the
    // confirmation is open.
    ASSERT_TRUE(tapStarter(screen, 2));
    EXPECT_EQ(screen->getSelectedChoice(), 0);
    EXPECT_EQ(textOf(screen, "monsterNameLabel"), shownName);
    EXPECT_TRUE(visible(screen->getCell(0), "arrowIcon"));
    EXPECT_FALSE(visible(screen->getCell(2), "arrowIcon"));
    EXPECT_EQ(kivtest::soundsPlayed(kYes), yes);

    ASSERT_TRUE(tapNamed(screen, "confirmCancelButton"));
    EXPECT_EQ(kivtest::soundsPlayed(kNo), 1u);
    EXPECT_FALSE(visible(screen, "confirmNode"));
    EXPECT_TRUE(decideButton(screen)->isEnabled());
    // The same tap that was ignored before now changes the choice, which shows that the open
    // confirmation was what held it back.
    ASSERT_TRUE(tapStarter(screen, 2));
    EXPECT_EQ(screen->getSelectedChoice(), 2);
    EXPECT_TRUE(playersNamed("Nao").empty());
}

// A registration the server answers with another status than 1 (a refusal, or an answer without
// the account's ids) goes back to the title with the connection-error popup; the device keeps the
// choice.
TEST_F(TutorialEntryTest, ARefusedRegistrationGoesBackToTheTitleAndKeepsThePartnerType) {
    struct Case {
        const char* what;
        StatusSwitch::Failure answer;
    };
    const std::vector<Case> cases = {
        {"a refusal", StatusSwitch::statusBody(-1)},
        {"no account in the answer", StatusSwitch::statusBody(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.statusSwitch().set(kRegisterPath, c.answer);
        TutorialMonsterSelectLayer* screen = openStarters("Nao");
        ASSERT_NE(screen, nullptr);
        // The answer leads away to the title, which may take the screen out of the scene during
        // the wait. The extra reference keeps it readable for the indicator and popup checks until
        // the release below.
        screen->retain();
        chooseAndConfirm(screen, 2);
        EXPECT_TRUE(awaitAnswer(screen));
        EXPECT_NE(connectionErrorOf(screen), nullptr) << testing::dumpTree();
        EXPECT_NE(settleOn<OpeningTitleLayer>(), nullptr) << testing::dumpTree();
        screen->release();
        EXPECT_TRUE(inputEnabled());
        // Index 2 was stored as 3 before the answer came, and the refusal does not take it back.
        // The user id next to it stays 0, as no account was received.
        EXPECT_EQ(partnerType(), 3);
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getUserId(), 0);
        world.statusSwitch().clearAll();
    }
}

// An HTTP failure leaves the player on the starter screen, able to decide again.
TEST_F(TutorialEntryTest, AFailedRegistrationShowsThePopupAndLetsThePlayerDecideAgain) {
    // Set before the confirmation, so the first registration already meets the HTTP error.
    world.statusSwitch().set(kRegisterPath, StatusSwitch::status(500));
    TutorialMonsterSelectLayer* screen = openStarters("Nao");
    ASSERT_NE(screen, nullptr);
    chooseAndConfirm(screen, 0);
    ASSERT_TRUE(awaitAnswer(screen));
    PopupLayer* popup = connectionErrorOf(screen);
    ASSERT_NE(popup, nullptr) << testing::dumpTree();
    // A position of 0 from rfind means that the text starts with this message. What follows "500-"
    // is left open.
    EXPECT_EQ(textOf(popup, "bodyLabel").rfind("インターネット接続を確認してください。\n\nコード：500-", 0), 0u)
        << textOf(popup, "bodyLabel");
    EXPECT_TRUE(inputEnabled());
    // A refusal would have moved on to the title. Half a second without a change of screen shows
    // that this failure stays where it is.
    testing::runFor(0.5f);
    EXPECT_EQ(shownScreen(), screen);
    EXPECT_TRUE(playersNamed("Nao").empty());
    // The popup is closed before the second try, since its button is the way back to the starter
    // screen beneath it.
    ASSERT_TRUE(tapNamed(popup, "button"));
    testing::runFor(0.3f);

    world.statusSwitch().clearAll();
    EXPECT_TRUE(decideButton(screen)->isEnabled());
    ASSERT_TRUE(tapNamed(screen, "decideButton"));
    ASSERT_TRUE(tapNamed(screen, "confirmOkButton"));
    ASSERT_NE(settleOn<TutorialBattleLayer>(), nullptr) << testing::dumpTree();
    // The failed try left no account behind, so the second one brings the count to exactly one.
    // Index 0 gives partner 1, and the starter did not have to be tapped again.
    ASSERT_EQ(playersNamed("Nao").size(), 1u);
    EXPECT_EQ(playersNamed("Nao").front()->partner, 1);
}

// No answer at all is the screen base's to route; touch comes back on.
TEST_F(TutorialEntryTest, ARegistrationWithoutAnAnswerMovesToTheConnectionErrorScreen) {
    // With the connection dropped there is no status to judge, neither an HTTP code nor one in a
    // body. The outcome is a screen of its own instead of the popup seen after an HTTP error.
    world.statusSwitch().set(kRegisterPath, StatusSwitch::drop());
    TutorialMonsterSelectLayer* screen = openStarters("Nao");
    ASSERT_NE(screen, nullptr);
    chooseAndConfirm(screen, 1);
    EXPECT_NE(settleOn<ConnectionErrorLayer>(), nullptr) << testing::dumpTree();
    EXPECT_TRUE(inputEnabled());
}

}  // namespace
