/*
 * Opens the profile popup of another player in a running scene, lets its request go to
 * SigningGameServer, and checks the labels, sounds, popups and input state that follow. The
 * fixture gives client and server the same credentials and loads master data for six kinds. A test
 * sets the server's answer first, then opens the popup, pumps frames until the popup's own log
 * line tells that the answer reached it, and lets the Intro run out. The log outlives an opening,
 * so a loop that opens the popup again clears it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/FaqMenuLayerLoader.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UserInfoPopupLayer.h"
#include "Classes/UserInfoPopupLayerLoader.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "tests/MasterDataLoading.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"
#include "tests/support/MemberText.h"
#include "tests/support/SigningGameServer.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;
using testsupport::SigningGameServer;

// The signed-in player, set alike in the client's settings and on the server. The id differs from
// kShownUserId, so a request for the player's own summary would fail the check on user_ids.
constexpr int kUserId = 5150;
constexpr const char* kAccountId = "acct-prof-1";
constexpr const char* kSessionId = "sess-prof-1";
constexpr int kShownUserId = 77;
constexpr const char* kPath = "/user/summary";
// Limit in real time for pumpUntil: an answer that does not come fails the test after ten seconds
// instead of hanging it.
constexpr float kRealSecondsToWait = 10;
// Seconds that the Intro and the Outro take. Most waits add 0.05 so that the frame that ends the
// animation has run too.
constexpr float kTimeline = 0.2f;

// Six kinds at their only level: costs 10, 12, 8, 15, 9, 11; hit points 100 to 600, attack 10 to
// 60 and intelligence 1 to 6.
const char* const kMasters = R"({
  "leader_skills": {"a": {"id": 200, "name": "Vanguard", "description": "HP +10%"}},
  "kivs": {
    "51": {"id": 51, "max_lv": 1, "cost": 10, "init_hp": 100, "max_hp": 100, "init_atk": 10, "max_atk": 10, "init_int": 1, "max_int": 1, "leader_skill_id": 200},
    "52": {"id": 52, "max_lv": 1, "cost": 12, "init_hp": 200, "max_hp": 200, "init_atk": 20, "max_atk": 20, "init_int": 2, "max_int": 2},
    "53": {"id": 53, "max_lv": 1, "cost": 8, "init_hp": 300, "max_hp": 300, "init_atk": 30, "max_atk": 30, "init_int": 3, "max_int": 3},
    "54": {"id": 54, "max_lv": 1, "cost": 15, "init_hp": 400, "max_hp": 400, "init_atk": 40, "max_atk": 40, "init_int": 4, "max_int": 4},
    "55": {"id": 55, "max_lv": 1, "cost": 9, "init_hp": 500, "max_hp": 500, "init_atk": 50, "max_atk": 50, "init_int": 5, "max_int": 5},
    "56": {"id": 56, "max_lv": 1, "cost": 11, "init_hp": 600, "max_hp": 600, "init_atk": 60, "max_atk": 60, "init_int": 6, "max_int": 6}
  }
})";

// The player's box holds the six kinds in order; the second deck is the current one.
std::string summaryWithDeck(const std::string& deck, int status = 1) {
    // The deck text goes in as raw JSON: positions in the kivs list counted from 0, with -1 for an
    // empty slot. The first deck is the full one reversed. Its totals would be equal, but its
    // leader would cost 11 instead of 10, so the single labels tell which deck was read.
    return R"({"status":)" + std::to_string(status) + R"(,"users":[{"user_id":77,"name":"Rival","lv":42,)"
           R"("kivs":[{"id":51},{"id":52},{"id":53},{"id":54},{"id":55},{"id":56}],)"
           R"("deck":[5,4,3,2,1,0],"deck2":)" +
           deck + R"(,"current_deck":2}]})";
}

class UserInfoPopupLayerTest : public kivtest::ScreenFixture {
protected:
    UserInfoPopupLayerTest() {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(kUserId);
        settings->setAccountId(kAccountId);
        settings->setSessionId(kSessionId);
        // The server gets the same three values as the settings above; a request signed with
        // others would be refused, and the first test reads that from accepted and refusal.
        server.setCredentials(kUserId, kAccountId, kSessionId);
        engine::LoaderLibrary::getShared()->registerLoader("UserInfoPopupLayer", UserInfoPopupLayerLoader::loader());
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        // EXPECT and not ASSERT, because a fatal assertion returns from its function with a value,
        // which a constructor cannot do.
        EXPECT_TRUE(kivtest::loadMasterData(kMasters));
    }
    // The master data lives outside the fixture, so it is cleared here to keep the six kinds from
    // reaching the next test.
    ~UserInfoPopupLayerTest() override { kivtest::clearMasterData(); }

    // Must come before open(), which sends the request. A delay keeps the answer pending while a
    // test acts on the popup.
    void answer(const std::string& body, int httpStatus = 200, double delaySeconds = 0) {
        server.on(kPath, SigningGameServer::Signing::AccountAndSession, {httpStatus, body, delaySeconds});
    }

    // What an opening screen does: read the layout, add the popup, ask for the player.
    UserInfoPopupLayer* open() {
        // Null when the layout gives no UserInfoPopupLayer; callers assert on that before they use
        // the result.
        auto* popup = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
        if (popup == nullptr) return nullptr;
        scene->addChild(popup);
        popup->findUser(kShownUserId);
        return popup;
    }
    // Looked up in the scene: a closed popup is gone once its frame ends.
    static bool profileShown() { return !testing::findAll<UserInfoPopupLayer>().empty(); }

    // Waits for the answer, then plays the "Intro" through.
    void waitForAnswer() {
        // A failed ASSERT leaves this helper alone: openAndShow still returns the popup, and the
        // failure stays recorded for the test.
        ASSERT_TRUE(testing::pumpUntil([] { return testing::logs().contains("UserInfoPopupLayer::request"); },
                                       kRealSecondsToWait));
        testing::runFor(kTimeline + 0.05f);
    }
    UserInfoPopupLayer* openAndShow(const std::string& deck, int status = 1) {
        answer(summaryWithDeck(deck, status));
        UserInfoPopupLayer* popup = open();
        if (popup != nullptr) waitForAnswer();
        return popup;
    }

    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // Finds the error popup by its tag among the profile's direct children; null when there is
    // none.
    static PopupLayer* errorPopup(UserInfoPopupLayer* popup) {
        return dynamic_cast<PopupLayer*>(popup->getChildByTag(QVLayer::kPopupTagDefault));
    }

    SigningGameServer server;
};

// Follows the input state through one opening: enabled during the fetch, disabled during the
// Intro, enabled again after it.
TEST_F(UserInfoPopupLayerTest, TheIndicatorShowsWhileTheSummaryIsFetchedThenThePlayerIsShown) {
    answer(summaryWithDeck("[0,1,2,3,4,5]"));
    UserInfoPopupLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->getActivityIndicator(), nullptr);
    EXPECT_TRUE(inputEnabled());

    ASSERT_TRUE(testing::pumpUntil([] { return testing::logs().contains("UserInfoPopupLayer::request"); },
                                   kRealSecondsToWait));
    EXPECT_EQ(popup->getActivityIndicator(), nullptr);
    EXPECT_FALSE(inputEnabled());  // during "Intro"
    testing::runFor(kTimeline + 0.05f);
    EXPECT_TRUE(inputEnabled());

    const std::vector<SigningGameServer::Received> received = server.received();
    // Exactly one request, so opening the popup does not ask twice.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].accepted) << received[0].refusal;
    EXPECT_EQ(received[0].path, kPath);
    engine::Array* ids = engine::json::parseDictionary(received[0].requestJson)->getArray("user_ids");
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(ids->count(), 1u);
    EXPECT_EQ(ids->intValue(0), kShownUserId);

    EXPECT_EQ(text(popup, "nameLabel"), "Rival");
    EXPECT_EQ(text(popup, "LvLabel"), "42");
    // Slot 0 of the second deck is the leader, kind 51 with cost 10. Slot 4 holds kind 55 with
    // cost 9, where the first deck would give 12.
    EXPECT_EQ(text(popup, "leaderCostLabel"), "10");
    EXPECT_EQ(text(popup, "leaderSkillLabel"), "Vanguard");
    EXPECT_EQ(text(popup, "leaderSkillContentLabel"), "HP +10%");
    EXPECT_EQ(text(popup, "member4CostLabel"), "9");
    // Kind 56 has 1 as its highest level, so the label reads MAX in place of a number.
    EXPECT_EQ(text(popup, "member5LvLabel"), "MAX");
}

TEST_F(UserInfoPopupLayerTest, TheTotalsAddUpTheCurrentDeckAndAnEmptySlotAddsNothing) {
    struct Case {
        std::string deck;
        std::string cost, hitPoints, power;  // power: hit points, attack and intelligence together
        std::string firstMemberCost;
        int status = 1;
    };
    // The full deck costs 10+12+8+15+9+11 = 65 and has 2100 hit points; attack 210 and
    // intelligence 21 bring the power to 2331. Without slot 1, which holds kind 52, the cost is
    // 65-12 = 53, the hit points 2100-200 = 1900 and the power 1900+190+19 = 2109. With no members
    // the totals read 0, while the label of an empty slot stays blank.
    const std::vector<Case> cases = {
        {"[0,1,2,3,4,5]", "65", "2100", "2331", "12"},
        {"[0,-1,2,3,4,5]", "53", "1900", "2109", ""},
        {"[-1,-1,-1,-1,-1,-1]", "0", "0", "0", ""},
        // An answer that carries the player is shown whatever its status.
        {"[0,1,2,3,4,5]", "65", "2100", "2331", "12", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck + " status " + std::to_string(c.status));
        // Without this the log line of the case before would end the wait at once, before the new
        // answer is in.
        testing::logs().clear();
        UserInfoPopupLayer* popup = openAndShow(c.deck, c.status);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "costLabel"), c.cost);
        EXPECT_EQ(text(popup, "hpLabel"), c.hitPoints);
        EXPECT_EQ(text(popup, "attackLabel"), c.power);
        EXPECT_EQ(text(popup, "member1CostLabel"), c.firstMemberCost);
        // The list keeps six places whatever the deck holds; an empty slot is a null entry and
        // does not move the later ones up.
        ASSERT_EQ(popup->getShownKivs().size(), 6u);
        EXPECT_EQ(popup->getShownKivs()[1] == nullptr, c.firstMemberCost.empty());
        // Takes the popup away before the next case; the step ends the frame, after which it is
        // gone from the scene.
        popup->removePopup();
        testing::step();
    }
}

TEST_F(UserInfoPopupLayerTest, NoPlayerOrAFailedRequestShowsTheErrorPopupWhoseButtonRemovesTheProfile) {
    struct Case {
        const char* what;
        std::string body;
        int httpStatus;
    };
    // Three ways to get no player: an empty list, a refusal without a list and an HTTP error
    // without a body. They end in the same error popup. A negative status alone is not enough, as
    // the -4 case of the totals test shows.
    const std::vector<Case> cases = {
        {"no users", R"({"status":1,"users":[]})", 200},
        {"unknown user, refused", R"({"status":-1})", 200},
        {"plain HTTP failure", "", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::logs().clear();
        answer(c.body, c.httpStatus);
        UserInfoPopupLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(testing::pumpUntil([] { return testing::logs().contains("UserInfoPopupLayer::request"); },
                                       kRealSecondsToWait));
        testing::runFor(kTimeline + 0.05f);
        EXPECT_EQ(popup->getActivityIndicator(), nullptr);
        PopupLayer* error = errorPopup(popup);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(testing::findByText(error, "通信エラーが発生しました。"), nullptr);
        // The error popup lies over a profile whose labels were not filled.
        EXPECT_EQ(text(popup, "nameLabel"), "");

        ASSERT_TRUE(testing::tap(testing::findByText(error, "OK")));
        testing::runFor(kTimeline + 0.05f);
        // The error popup's button closes the profile as well, and input must be enabled again
        // afterwards.
        EXPECT_FALSE(profileShown());
        EXPECT_TRUE(inputEnabled());
    }
}

// The back key plays a different sound from the two touch ways of closing, but all three go
// through the Outro before the popup leaves the scene.
TEST_F(UserInfoPopupLayerTest, BackCloseAndOutsideTouchPlayTheirSoundAndCloseAfterTheOutro) {
    struct Case {
        const char* what;
        std::function<void(UserInfoPopupLayer*)> close;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"back key", [](UserInfoPopupLayer*) { testing::back(); }, "se/se_no.mp3"},
        {"close button",
         [](UserInfoPopupLayer* popup) { ASSERT_TRUE(testing::tap(testing::findByMember(popup, "closeButton"))); },
         "se/se_yes.mp3"},
        {"outside the panel", [](UserInfoPopupLayer*) { testing::tap(engine::Vec2(20, 20)); }, "se/se_yes.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::logs().clear();
        UserInfoPopupLayer* popup = openAndShow("[0,1,2,3,4,5]");
        ASSERT_NE(popup, nullptr);
        // A touch on the panel itself closes nothing.
        testing::tap(engine::Vec2(320, 700));
        testing::runFor(kTimeline);
        ASSERT_TRUE(profileShown());
        // Drops the calls recorded so far, so that the counts below belong to the closing action
        // alone.
        testing::audio().clear();

        c.close(popup);
        testing::step();
        EXPECT_EQ(soundsPlayed(c.sound), 1u);
        // One call in total, so no second sound is played beside the expected one.
        EXPECT_EQ(testing::audio().callsTo("play2d").size(), 1u);
        EXPECT_TRUE(profileShown());  // during "Outro"
        testing::runFor(kTimeline + 0.05f);
        EXPECT_FALSE(profileShown());
        EXPECT_TRUE(inputEnabled());
    }
    // Counted after three openings and closings: a popup that left its back-key listener on the
    // scene would show up here.
    EXPECT_EQ(scene->getBackKeyListenerCount(), 0u);
}

TEST_F(UserInfoPopupLayerTest, ClosingWhileTheAnswerIsPendingLeavesTheLateAnswerWithNobody) {
    // The half-second delay leaves room to close the popup before the answer comes.
    answer(summaryWithDeck("[0,1,2,3,4,5]"), 200, 0.5);
    UserInfoPopupLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    testing::step();
    // The indicator's empty handler is on top of the back-key stack.
    testing::back();
    testing::step();
    EXPECT_TRUE(testing::audio().callsTo("play2d").empty());

    // The indicator holds back the back key but not this touch, which closes the popup with the
    // request still open.
    testing::tap(engine::Vec2(20, 20));
    testing::runFor(kTimeline + 0.05f);
    EXPECT_FALSE(profileShown());
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);

    // Waits until the late answer has been parsed. Checked any earlier, the expectations below
    // would hold simply because nothing had arrived yet.
    ASSERT_TRUE(testing::pumpUntil([] { return testing::logs().contains("UserSummary::onResponseParsed"); },
                                   kRealSecondsToWait));
    testing::runFrames(3);
    // The popup's callback did not run, and the late answer brought up neither an error popup nor
    // a new profile.
    EXPECT_FALSE(testing::logs().contains("UserInfoPopupLayer::request"));
    EXPECT_TRUE(testing::findAll<PopupLayer>().empty());
    EXPECT_TRUE(testing::findAll<UserInfoPopupLayer>().empty());
}

TEST_F(UserInfoPopupLayerTest, ThePopupIsReadWithoutTheLayerSwitchesOfItsLayout) {
    engine::LoaderLibrary* library = engine::LoaderLibrary::getShared();
    library->registerLoader("FaqMenuLayer", FaqMenuLayerLoader::loader());
    const struct {
        const char* className;
        // Both layouts ask for touchEnabled true. The profile's loader leaves it off, while
        // FaqMenuLayer takes it, which proves that the property in the text does reach a layer.
        bool touchEnabled;
    } cases[] = {{"UserInfoPopupLayer", false}, {"FaqMenuLayer", true}};
    for (const auto& c : cases) {
        engine::LayoutReader reader(library);
        auto* root = dynamic_cast<engine::Layer*>(reader.readData(
            std::string(R"({ "format": 1, "root": { "class": ")") + c.className +
            R"(", "properties": { "touchEnabled": true } } })"));
        ASSERT_NE(root, nullptr) << c.className;
        EXPECT_EQ(root->isTouchEnabled(), c.touchEnabled) << c.className;
    }
}

}  // namespace
