/*
 * Founds a guild and then changes its texts through the client's endpoints, checking both the
 * answered status and what the sandbox's record holds afterwards. One player and one guild serve
 * the whole test, so each change starts from the texts the last accepted one left. The record is
 * looked up after each change because a status alone would not show that a refused request had
 * stored something.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/API/TeamCreate.h"
#include "Classes/API/TeamUpdate.h"
#include "Classes/Guild/Team.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

using namespace sandboxtest;

// The sandbox's limits on a guild's name (1 to 8 characters) and introduction (at most 40), the
// same when a guild is founded and when its texts are changed, counted in characters.
class GuildTextRulesTest : public SandboxFixture {
protected:
    // Counts units, not bytes: forty times "あ" is forty characters but 120 bytes in UTF-8.
    static std::string repeated(const std::string& unit, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += unit;
        return text;
    }

    // A request is expected to call back exactly once; no callback or several give -999, which no
    // case expects, so the comparison fails.
    int statusOf(const std::function<void()>& send) {
        const std::vector<OwnerCall> calls = exchange(send);
        return calls.size() == 1 ? calls[0].code : -999;
    }
};

TEST_F(GuildTextRulesTest, ANameOfOneToEightCharactersAndAnIntroductionOfFortyAtMostAreTaken) {
    registerAndLogin();
    // Nine characters, 27 bytes in UTF-8. The eight accepted below take 24 bytes, so a limit of
    // eight bytes would refuse both.
    EXPECT_EQ(statusOf([&] { make<HomeApi::TeamCreate>()->sendPostTeamCreate("ギルドの名前九文字"); }), -1);
    EXPECT_EQ(statusOf([&] { make<HomeApi::TeamCreate>()->sendPostTeamCreate(""); }), -1);
    EXPECT_FALSE(player()->team->isBelong());
    EXPECT_EQ(statusOf([&] { make<HomeApi::TeamCreate>()->sendPostTeamCreate("ギルドの名前八字"); }), 1);
    const int teamId = player()->team->getTeamId();
    const int userId = signedInRecord().userId;

    struct Case {
        const char* what;
        std::string name;
        std::string introduction;
        int status;
    };
    const std::string forty = repeated("a", 40);
    // The order matters: "forty-one" and "forty kana" both send the name "abc", and the refusal is
    // recognised by the guild still being called "abcdefgh". With the accepted one first, that
    // check would fail.
    const std::vector<Case> cases = {
        {"eight letters, forty", "abcdefgh", forty, 1},
        {"nine letters", "abcdefghi", "", -1},
        {"no name", "", "Hello", -1},
        {"forty-one", "abc", forty + "b", -1},
        {"forty kana", "abc", repeated("あ", 40), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(statusOf([&] { make<HomeApi::TeamUpdate>()->sendPostTeamUpdate(userId, teamId, c.name, c.introduction); }),
                  c.status);
        const sandbox::GuildRecord* guild = world.world().findGuild(teamId);
        ASSERT_NE(guild, nullptr);
        if (c.status == 1) {
            EXPECT_EQ(guild->name, c.name);
            EXPECT_EQ(guild->introduction, c.introduction);
        } else {
            EXPECT_NE(guild->name, c.name);
        }
    }
    // A longer name the guild already has (as a seeded one) stands while its introduction changes.
    world.world().findGuild(teamId)->name = "Returners' Lodge";
    // The name has sixteen characters, twice the limit, so it passes here just because it is the
    // one the guild already bears.
    EXPECT_EQ(statusOf([&] {
                  make<HomeApi::TeamUpdate>()->sendPostTeamUpdate(userId, teamId, "Returners' Lodge", "New words");
              }),
              1);
    EXPECT_EQ(world.world().findGuild(teamId)->introduction, "New words");
}

}  // namespace
