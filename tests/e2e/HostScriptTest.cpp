#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"
#include "tests/support/DumpedTree.h"

namespace {

using e2etest::HostRun;
using e2etest::screensOf;
using Screens = std::vector<std::string>;

constexpr int kRunSeconds = 240;

const Screens kTakeOverToHome = {"OpeningTitleLayer",      "VersionCheckLayer", "AssetDownloadLayer",
                                 "TutorialInputNameLayer", "AccountTransferLayer", "LoginLayer",
                                 "SpecialLoginBonusLayer", "LoginBonusLayer",      "HomeLayer"};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The part of the output from the report of one screen to the report of the next.
std::string whileOn(const std::string& output, const std::string& screen) {
    const std::size_t from = output.find("screen: " + screen + "\n");
    if (from == std::string::npos) return "";
    const std::size_t to = output.find("screen: ", from + 1);
    return output.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A dumped edit box holding the text.
bool editBoxHolds(const std::string& output, const std::string& text) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("engine::EditBox ") != std::string::npos && line.ends_with(" text=\"" + text + "\"")) return true;
    }
    return false;
}

HostRun playOnOwnSandbox(const std::string& input) {
    e2etest::TemporaryDirectory directory;
    return e2etest::runHost(directory.path(), "", input, kRunSeconds);
}

// From a fresh data directory against the host's own sandbox, as `echo home | scripts/play` on a
// fresh clone: the sandbox tells its returning player's pair, "home" takes that player over and
// leads home; comments and blank lines are skipped, and the second of the notices is opened by
// its place in the list.
TEST(HostScriptTest, HomeFromAFreshDataDirectoryTakesTheSandboxesReturningPlayerOverAndTapsByPlace) {
    const HostRun run = playOnOwnSandbox("# from a fresh clone\n\nhome\n   \ntap infoButton\nwait InfoListLayer\n"
                                         "dump\ntap detailButton 1\nwait InfoDetailLayer\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    Screens expected = kTakeOverToHome;
    expected.insert(expected.end(), {"InfoListLayer", "InfoDetailLayer"});
    EXPECT_EQ(screensOf(run.output), expected) << run.output;
    EXPECT_TRUE(std::regex_search(run.errors, std::regex("\nreturning player: takeover_user_id [0-9]+ takeover_token [0-9a-f]+\n")))
        << run.errors;
    EXPECT_EQ(run.errors.find("unknown command"), std::string::npos) << run.errors;
    // The take-over's success message, closed on the way.
    EXPECT_NE(whileOn(run.output, "AccountTransferLayer").find("\npopup: PopupLayer\n"), std::string::npos) << run.output;

    // The list's cells, top to bottom, and the one the second detail button opened.
    const testsupport::DumpedTree list = testsupport::DumpedTree::parse(whileOn(run.output, "InfoListLayer"));
    EXPECT_EQ(list.findAll("detailButton").size(), 3u);
    const testsupport::DumpedTree detail = testsupport::DumpedTree::parse(whileOn(run.output, "InfoDetailLayer"));
    std::vector<std::string> detailTitles;
    for (const auto* label : detail.findAll("titleLabel")) detailTitles.push_back(label->text);
    EXPECT_NE(std::find(detailTitles.begin(), detailTitles.end(), "The spring festival has begun"), detailTitles.end())
        << testing::PrintToString(detailTitles);
}

// The take-over refused: its error message shows as a popup that can be waited for; a tap made
// while the message closes waits for it and sends the take-over again, whose refusal shows again;
// the dump shows what the edit boxes hold.
TEST(HostScriptTest, APopupCanBeWaitedForAndATapWhileItClosesWaitsForIt) {
    const HostRun run = playOnOwnSandbox(
        "tap nextButton\nwait TutorialInputNameLayer 120\ntap dataTransferItem\nwait AccountTransferLayer\n"
        "type userIdInputNode 1\ntype tokenInputNode not-a-token\ndump\ntap okButton\nwait PopupLayer\n"
        "tap button\ntap okButton\nwait PopupLayer\nwait NoSuchPopup 1\n");
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_NE(run.errors.find("wait: NoSuchPopup not reached\n"), std::string::npos) << run.errors;
    EXPECT_EQ(screensOf(run.output),
              (Screens{"OpeningTitleLayer", "VersionCheckLayer", "AssetDownloadLayer", "TutorialInputNameLayer",
                       "AccountTransferLayer"}))
        << run.output;
    EXPECT_EQ(occurrences(run.output, "\npopup: PopupLayer\n"), 2u) << run.output;
    EXPECT_TRUE(editBoxHolds(run.output, "1")) << whileOn(run.output, "AccountTransferLayer");
    EXPECT_TRUE(editBoxHolds(run.output, "not-a-token"));
}

// A tap by place waits while a timeline of the screen plays: made while the refusal's popup
// closes, it reaches the OK button below once the popup has gone, and the take-over is refused
// again, which `expect` waits for by the popup's text.
TEST(HostScriptTest, ATapByPlaceWaitsForTheClosingPopupAndExpectWaitsForItsText) {
    const std::string refused = "組み合わせが不正です";
    const HostRun run = playOnOwnSandbox(
        "tap nextButton\nwait TutorialInputNameLayer 120\ntap dataTransferItem\nwait AccountTransferLayer\n"
        "type userIdInputNode 1\ntype tokenInputNode not-a-token\ntap okButton\nexpect " + refused +
        "\ntap button\n# the OK button\ntap 448 318\nexpect " + refused + " 20\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(occurrences(run.output, "\nshown: " + refused + "\n"), 2u) << run.output;
    EXPECT_EQ(occurrences(run.output, "\npopup: PopupLayer\n"), 2u) << run.output;
}

// One battle played from a command file: each turn a hand icon of the local panel (the tap waits
// for the deal), an enemy and the skip; the battle server records every choice and target.
TEST(HostScriptTest, ABattleIsPlayedFromACommandFileAndTheServerRecordsEachChoice) {
    ::setenv("ENGINE_LOG_ECHO", "1", 1);
    const HostRun run = playOnOwnSandbox(
        "battle 1\nwait BattleLayer 120\n"
        "# the first wave: three enemies, two turns\n"
        "tap playerLayer/hand1\ntap enemy_32\ntap skipButton\n"
        "tap playerLayer/hand2\ntap enemy_33\ntap skipButton\n"
        "# the boss\n"
        "tap playerLayer/hand3\ntap enemy_11\ntap skipButton\n"
        "tap playerLayer/hand1\ntap enemy_11\ntap skipButton\n"
        "wait DungeonTipsLayer 60\n");
    ::unsetenv("ENGINE_LOG_ECHO");
    ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 4000 ? run.errors.size() - 4000 : 0);
    EXPECT_EQ(screensOf(run.output), (Screens{"OpeningTitleLayer", "HomeLayer", "DungeonMenuLayer", "DungeonAreaSelectLayer",
                                              "DungeonStageSelectLayer", "DungeonEntryLayer", "BattleLayer", "DungeonTipsLayer"}));

    const std::regex recorded("sandbox: battle turn ([0-9]+): player [0-9]+ (chose hand|targets enemy) ([0-9]+)");
    std::vector<std::string> choices;
    for (std::sregex_iterator at(run.errors.begin(), run.errors.end(), recorded), end; at != end; ++at) {
        choices.push_back((*at)[1].str() + " " + ((*at)[2] == "chose hand" ? "hand " : "enemy ") + (*at)[3].str());
    }
    EXPECT_EQ(choices, (std::vector<std::string>{"1 hand 0", "1 enemy 1", "2 hand 1", "2 enemy 2", "3 hand 2",
                                                 "3 enemy 0", "4 hand 0", "4 enemy 0"}));
}

// A player whose account is saved goes home by its own login; the pair comes from the servers
// file of kiv_sandbox.
class HomeCommandJourneyTest : public e2etest::SandboxJourney {
protected:
    HomeCommandJourneyTest() : SandboxJourney(kRunSeconds) {}
};

TEST_F(HomeCommandJourneyTest, TheFirstRunTakesOverTheServersPlayerTheSecondSignsTheSavedAccountInAndAFailedLoginIsTold) {
    const HostRun first = play("home\n");
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(screensOf(first.output), kTakeOverToHome) << first.output;
    EXPECT_EQ(first.errors.find(takeOverToken), std::string::npos);

    const HostRun second = play("home\n");
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(screensOf(second.output),
              (Screens{"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer", "InfoListLayer", "HomeLayer"}))
        << second.output;

    // A login the server fails ends the command at once, with the message the game showed.
    ASSERT_TRUE(program.sendCommands("switch /login 500\n"));
    ASSERT_TRUE(program.awaitError("switch: /login answers 500\n")) << program.errorsSoFar();
    const HostRun third = play("home\ndump\n");
    EXPECT_EQ(third.status, 3) << third.errors;
    EXPECT_EQ(screensOf(third.output), (Screens{"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer"})) << third.output;
    EXPECT_NE(third.errors.find("home: HomeLayer not reached: the login failed: "), std::string::npos) << third.errors;
    EXPECT_EQ(third.output.find("QVScene"), std::string::npos);
}

// A back key pressed while a request's activity indicator swallows it waits for the answer: the
// guild member's recommended guild, answered 3 s late, is left as soon as it has come.
class BackUnderTheActivityIndicatorTest : public e2etest::SandboxJourney {
protected:
    BackUnderTheActivityIndicatorTest() : SandboxJourney(kRunSeconds) {}
};

TEST_F(BackUnderTheActivityIndicatorTest, BackWaitsForTheAnswerTheIndicatorStandsFor) {
    ASSERT_TRUE(program.sendCommands("switch /team/recommend slow 3\n"));
    ASSERT_TRUE(program.awaitError("switch: /team/recommend answers after 3 s\n")) << program.errorsSoFar();
    const HostRun run = play(e2etest::takeOverToHome(memberTakeOverUserId, memberTakeOverToken) +
                             "tap teamMenuItem\nwait TeamHomeLayer 30\ntap menuButton\nwait TeamMenuLayer 30\n"
                             "tap moveButton\nwait TeamSearchTopLayer 30\n"
                             "tap recommendButton\nwait TeamRecommendLayer 30\nback\nwait TeamSearchTopLayer 30\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const Screens shown = screensOf(run.output);
    ASSERT_GE(shown.size(), 2u) << run.output;
    EXPECT_EQ(Screens(shown.end() - 2, shown.end()), (Screens{"TeamRecommendLayer", "TeamSearchTopLayer"}))
        << run.output;
}

}  // namespace
