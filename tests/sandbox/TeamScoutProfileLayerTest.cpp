/*
 * Checks the scout registration screen: its pickers start from values in UserDefault, the comment
 * is typed through the edit box, and the OK button sends the profile and the comment. Tests store
 * settings before opening the screen, since the pickers are expected to show them, then compare
 * the popup, the stored settings, the sandbox's record and the requests received. A leader is
 * refused, a member is registered, and a forbidden word stops the sending altogether.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Guild/TeamScoutProfileLayer.h"
#include "Classes/LayoutNames.h"
#include "Classes/NGWordValidator.h"
#include "Classes/Player.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Captures.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"
#include "tests/TestWordList.h"
#include "tests/sandbox/GuildScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// The order matters: position i here is picker i on the screen and element i in the vectors of
// storeSettings() and storedSettings().
constexpr const char* kKeys[] = {"profile_team_scale", "profile_atmosphere1", "profile_atmosphere2",
                                 "profile_play_time"};

// The scout profile against the sandbox: as the returning player, who leads the Lodge, and as
// Kai, a member of it.
class TeamScoutProfileLayerTest : public GuildScreensFixture {
protected:
    // The list has to be on disk before the collection is initialised, or "badword" would not be
    // known to the validator.
    TeamScoutProfileLayerTest() {
        kivtest::writeWordList(harness.resourcePath(), "badword\n");
        NGWordValidator::initNGWordCollection();
    }

    // Takes at most four values, one for each key; a shorter vector leaves the remaining keys as
    // they were.
    static void storeSettings(const std::vector<int>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            engine::UserDefault::getInstance()->setIntegerForKey(kKeys[i], values[i]);
        }
    }
    // A key that was not stored reads as 0, which looks the same as a stored 0.
    static std::vector<int> storedSettings() {
        std::vector<int> values;
        for (const char* key : kKeys) values.push_back(engine::UserDefault::getInstance()->getIntegerForKey(key, 0));
        return values;
    }
    TeamScoutProfileLayer* openProfile() {
        return openScreen<TeamScoutProfileLayer>(LayoutNames::TeamScoutProfileLayer);
    }
    // Calls the return handler by hand, standing in for the player closing the keyboard. Setting
    // the text is not enough, because the cut to 40 characters belongs to that handler.
    static void typeComment(TeamScoutProfileLayer* screen, const std::string& comment) {
        engine::EditBox* box = screen->getEditBox();
        ASSERT_NE(box, nullptr);
        box->setText(comment);
        screen->editBoxReturn(box);
    }
    // True means that the press worked and an answer came, not that the registration was accepted:
    // the leader's refusal returns true as well. Callers therefore check the result popup
    // themselves.
    static bool registered(TeamScoutProfileLayer* screen) {
        if (!pressAndSettle(screen, "registerOkButton")) return false;
        const bool answered = pumpFrames([screen] { return screen->getActivityIndicator() == nullptr; });
        letTimelinesPlay();
        return answered;
    }
    void signInAsKai() {
        kai = world.world().guildMemberAccount();
        ASSERT_NE(kai, nullptr);
        ASSERT_NO_FATAL_FAILURE(signInByTakeOver(*kai));
    }

    // Points at the sandbox's own record, so reading it after a registration shows what the server
    // stored. Null until signInAsKai() has run.
    const sandbox::PlayerRecord* kai = nullptr;
};

TEST_F(TeamScoutProfileLayerTest, ALeaderIsToldToHandTheGuildOverAndTheStoredSettingsStay) {
    ASSERT_NO_FATAL_FAILURE(signInAsReturningPlayer());
    // Four different numbers, so a picker reading its neighbour's key would show: index 0 must
    // give 3 and index 2 must give 4.
    storeSettings({3, 2, 4, 1});
    TeamScoutProfileLayer* screen = openProfile();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_EQ(labelText(testing::findByMember(screen, "titleHeader"), "titleLabel"), "スカウト登録");
    EXPECT_EQ(screen->getSelectedIndex(0), 3);
    EXPECT_EQ(screen->getSelectedIndex(2), 4);
    ASSERT_NO_FATAL_FAILURE(typeComment(screen, "A secret plan of mine"));
    ASSERT_TRUE(registered(screen));
    EXPECT_EQ(text(screen, "resultHeading"), "リーダーを引き継ぐ必要があります");
    EXPECT_TRUE(visible(screen, "resultPopup"));
    EXPECT_FALSE(visible(screen, "resultCaution"));
    EXPECT_EQ(storedSettings(), (std::vector<int>{3, 2, 4, 1}));
    // What the player typed must not turn up in the logs, even when the registration is refused.
    EXPECT_FALSE(testing::logs().contains("A secret plan of mine"));
    ASSERT_TRUE(pressAndSettle(screen, "resultCancelButton"));
    EXPECT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::TeamSearchTopLayer); }));
}

TEST_F(TeamScoutProfileLayerTest, AMembersProfileAndCommentAreKeptOnceBothRequestsSucceed) {
    ASSERT_NO_FATAL_FAILURE(signInAsKai());
    // A stored value that no list holds shows the list's first text and is sent as its value.
    storeSettings({9, 1, 2, 3});
    TeamScoutProfileLayer* screen = openProfile();
    ASSERT_NE(screen, nullptr);
    // The stored 9 falls back to index 0. The same 0 is later sent as team_scale and written over
    // the 9.
    EXPECT_EQ(screen->getSelectedIndex(0), 0);
    EXPECT_NE(testing::findByText(testing::findByMember(screen, "registerPicker0"), "指定なし"), nullptr);
    ASSERT_TRUE(press(screen, "registerPicker3"));
    // Stands in for the native list's answer, which goes to the picker pressed last, here the play
    // time.
    screen->onPickerSelected(4);
    // The comment is cut to 40 characters on return.
    const std::string longComment(45, 'k');
    ASSERT_NO_FATAL_FAILURE(typeComment(screen, longComment));
    EXPECT_EQ(screen->getEditBox()->getText(), std::string(40, 'k'));
    ASSERT_TRUE(registered(screen));
    const auto sent = requestsTo("/user/regist_profile");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->intValue("team_scale"), 0);
    EXPECT_EQ(sent[0]->intValue("play_time"), 4);
    // Starting from 9, 1, 2, 3: the unknown 9 became 0, the 1 and 2 were left alone, and the
    // picker changed the 3 to 4.
    EXPECT_EQ(storedSettings(), (std::vector<int>{0, 1, 2, 4}));
    // The comment is checked on both sides, first in the client's player and then in the server's
    // record.
    EXPECT_EQ(player()->getComment(), std::string(40, 'k'));
    EXPECT_EQ(kai->comment, std::string(40, 'k'));
    EXPECT_TRUE(visible(screen, "resultPopup"));
    // Rules out the error heading without fixing the wording of the success text.
    EXPECT_NE(text(screen, "resultHeading"), "エラーが発生しました");
    EXPECT_FALSE(testing::logs().contains(std::string(40, 'k')));
}

TEST_F(TeamScoutProfileLayerTest, ACommentWithAForbiddenWordIsRefusedBeforeAnyRequest) {
    ASSERT_NO_FATAL_FAILURE(signInAsKai());
    TeamScoutProfileLayer* screen = openProfile();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(typeComment(screen, "a badword here"));
    // Uses a plain press instead of registered(), since no request is expected and there is no
    // answer to wait for.
    ASSERT_TRUE(pressAndSettle(screen, "registerOkButton"));
    EXPECT_TRUE(showsMessage(screen, "", "コメントにNGワードが含まれています。"));
    // Registering involves two endpoints, one for the profile and one for the comment; the refusal
    // has to come before either is called.
    EXPECT_TRUE(requestsTo("/user/regist_profile").empty());
    EXPECT_TRUE(requestsTo("/user/comment/update").empty());
}

}  // namespace
