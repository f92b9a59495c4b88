/*
 * Runs kiv_host as a separate process, feeds it arguments and a script on standard input, and
 * judges it by exit status, the two output streams, elapsed time and what it leaves in its data
 * directory. The cases fix the meaning of the statuses: 0 for a run to its end, even with
 * malformed commands reported on the way, 1 for an unusable world file, 2 for a bad argument and 3
 * for a command that gave up waiting. A command that gives up also drops the rest of the script,
 * so many cases end with a dump whose absence proves it. The free functions near the end reduce
 * the README and the help text to comparable sets of command names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <sstream>
#include <string>

#include "tests/e2e/HostRunner.h"

namespace {

using e2etest::HostRun;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so tests share no data directory, while several
// runs inside one test do.
class DesktopHostTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so an unbuilt host is reported once
    // instead of as a string of odd mismatches.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(e2etest::buildProgram("host", "kiv_host")));
        ASSERT_FALSE(directory.path().empty());
    }

    HostRun runHost(const std::string& arguments, const std::string& input) {
        return e2etest::runHost(directory.path(), arguments, input);
    }
    // The run and the seconds it took.
    std::pair<HostRun, double> timedRun(const std::string& arguments, const std::string& input) {
        // The time includes starting and stopping the process, so callers can only test it against
        // a lower bound. The steady clock keeps changes of the system time out of it.
        const auto started = std::chrono::steady_clock::now();
        HostRun run = runHost(arguments, input);
        return {std::move(run), std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
    }

    e2etest::TemporaryDirectory directory;
    // Must stay declared after directory: members are initialized in declaration order, and this
    // reference is taken from it.
    const fs::path& dataHome = directory.path();
};

TEST_F(DesktopHostTest, RunsTheGivenFramesShowingTheTitleScreen) {
    const HostRun run = runHost("--frames 60", "");

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "screen: OpeningTitleLayer\n");
    struct stat info {};
    ASSERT_EQ(::stat((dataHome / "kiv").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, which must give the owner full
    // access and everyone else none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DesktopHostTest, TakesCommandsAndEndsWithItsInput) {
    const HostRun run = runHost("", "back\ndump\nbg\nfg\n");

    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(run.output.rfind("screen: OpeningTitleLayer\n", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("QVScene"), std::string::npos) << run.output;
    // The first screen line is 26 bytes with its newline, so the search starts behind it and the
    // name has to turn up again, as it does in a dump.
    EXPECT_NE(run.output.find("OpeningTitleLayer", 26), std::string::npos) << run.output;
}

TEST_F(DesktopHostTest, AnUnknownCommandIsEchoedCutToEightyBytes) {
    std::string kana;
    for (int i = 0; i < 30; ++i) kana += "ウ";  // three bytes each
    // The kana line is 90 bytes long, and byte 80 falls two bytes into the 27th character, which
    // makes it differ from the plain 100-byte line.
    const HostRun run = runHost("", "jump\n" + std::string(100, 'x') + "\n" + kana + "\n");

    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("kiv_host: unknown command: jump\n"), std::string::npos) << run.errors;
    // The newline right after the 80 bytes makes the match exact: an echo of 81 would not contain
    // this text.
    EXPECT_NE(run.errors.find("kiv_host: unknown command: " + std::string(80, 'x') + "\n"), std::string::npos)
        << run.errors;
    // Cut back to a whole character: 26 of them, 78 bytes.
    EXPECT_NE(run.errors.find("kiv_host: unknown command: " + kana.substr(0, 78) + "\n"), std::string::npos)
        << run.errors;
}

TEST_F(DesktopHostTest, WaitHoldsTheCommandsAfterItUntilTheScreenRunsAndGivesUpPastItsTime) {
    const HostRun reached = runHost("", "wait OpeningTitleLayer 20\ndump\n");
    EXPECT_EQ(reached.status, 0) << reached.errors;
    const std::size_t title = reached.output.find("screen: OpeningTitleLayer\n");
    ASSERT_NE(title, std::string::npos) << reached.output;
    // Starting at the title's line proves the order: the dump came only once the screen was
    // running.
    EXPECT_NE(reached.output.find("QVScene", title), std::string::npos) << reached.output;

    const HostRun missed = runHost("", "wait SomewhereElse 1\ndump\n");
    EXPECT_EQ(missed.status, 3);
    EXPECT_NE(missed.errors.find("wait: SomewhereElse not reached\n"), std::string::npos) << missed.errors;
    EXPECT_EQ(missed.output.find("QVScene"), std::string::npos) << missed.output;

    // Without a limit it waits 30 seconds: a screen that comes within them is reached.
    const HostRun byDefault = runHost("", "wait OpeningTitleLayer\nwait OpeningTitleLayer sometime\n");
    // The second wait has a limit that is no number. It is reported and passed over, so the status
    // stays 0.
    EXPECT_EQ(byDefault.status, 0) << byDefault.errors;
    EXPECT_NE(byDefault.errors.find("kiv_host: wait needs NAME and, if any, SECONDS\n"), std::string::npos)
        << byDefault.errors;
}

// The title opens no list picker, time picker or text input: the commands hold, then give up.
TEST_F(DesktopHostTest, PickTimeAndTypeWithoutAnEditBoxGiveUpWhenNoNativeDialogOpens) {
    // The first pick is malformed and only reported; the second is well formed, holds for a picker
    // and ends the run.
    const HostRun pick = runHost("", "pick first\npick 0\ndump\n");
    EXPECT_EQ(pick.status, 3) << pick.errors;
    EXPECT_NE(pick.errors.find("kiv_host: pick needs an INDEX from 0\n"), std::string::npos) << pick.errors;
    EXPECT_NE(pick.errors.find("pick: no picker shown\n"), std::string::npos) << pick.errors;
    EXPECT_EQ(pick.output.find("QVScene"), std::string::npos) << "the dump after it never ran";

    // One line has an hour out of range and one lacks its minutes; 22 30 is valid and so is the
    // one that waits and gives up.
    const HostRun time = runHost("", "time 24 00\ntime 7\ntime 22 30\ndump\n");
    EXPECT_EQ(time.status, 3) << time.errors;
    EXPECT_NE(time.errors.find("kiv_host: time needs HH from 0 to 23 and MM from 0 to 59\n"), std::string::npos)
        << time.errors;
    EXPECT_NE(time.errors.find("time: no time picker shown\n"), std::string::npos) << time.errors;
    EXPECT_EQ(time.output.find("QVScene"), std::string::npos) << "the dump after it never ran";

    const HostRun type = runHost("", "wait OpeningTitleLayer\ntype versionLabel Guild2\n");
    EXPECT_EQ(type.status, 3) << type.errors;
    EXPECT_NE(type.errors.find("type: versionLabel not accepted\n"), std::string::npos) << type.errors;
}

TEST_F(DesktopHostTest, ExpectHoldsUntilAVisibleLabelHoldsTheTextAndGivesUpPastItsTime) {
    // A button's title is a label too; a last number is the limit, not part of the text.
    const HostRun run = runHost("", "expect KIV\nexpect はじめる 20\ndump\nexpect no such words 1\ndump\n");
    EXPECT_EQ(run.status, 3) << run.errors;
    const std::size_t kiv = run.output.find("shown: KIV\n");
    const std::size_t start = run.output.find("shown: はじめる\n");
    ASSERT_NE(kiv, std::string::npos) << run.output;
    ASSERT_NE(start, std::string::npos) << run.output;
    // Each expect holds back the next, so the lines must appear in script order.
    EXPECT_LT(kiv, start);
    // The dump after them ran, the one after the text that never came did not.
    EXPECT_EQ(run.output.find("QVScene"), run.output.rfind("QVScene")) << run.output;
    // Together with the check above, which allows a single occurrence, this places the only dump
    // after the second text was found.
    EXPECT_NE(run.output.find("QVScene", start), std::string::npos) << run.output;
    EXPECT_NE(run.errors.find("expect: no such words not shown\n"), std::string::npos) << run.errors;
    EXPECT_EQ(run.output.find("shown: no such words"), std::string::npos);
}

TEST_F(DesktopHostTest, ACountOfFramesRunsWhateverStandardInputDoes) {
    // 240 frames at 60 a second; an input that has ended stopped the host after one second.
    const auto [run, seconds] = timedRun("--frames 240", "");
    EXPECT_EQ(run.status, 0) << run.errors;
    // 240 frames take 4 seconds; the bound leaves half a second of slack and still fails a run cut
    // off by the end of input.
    EXPECT_GE(seconds, 3.5);

    // A command that gives up still ends it.
    const HostRun missed = runHost("--frames 100000", "wait SomewhereElse 1\n");
    // At 60 frames a second the count would last nearly 28 minutes, so an early end with status 3
    // can only come from the wait.
    EXPECT_EQ(missed.status, 3) << missed.errors;
}

TEST_F(DesktopHostTest, SleepRunsSecondsOfFramesAndRefusesWhatIsNoNumber) {
    const auto [run, seconds] = timedRun("", "sleep 2\ndump\nsleep soon\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_GE(seconds, 2.0);
    EXPECT_NE(run.output.find("QVScene"), std::string::npos);
    EXPECT_NE(run.errors.find("kiv_host: sleep needs SECONDS\n"), std::string::npos) << run.errors;
}

// A drag's last number is how long the finger stays down: the title's button, held two seconds,
// takes it as a tap when the finger lifts; a duration that is no number or past 60 s is refused.
TEST_F(DesktopHostTest, DragHoldsTheFingerForItsDurationAndRefusesOneOutOfRange) {
    // The offsets are 0, so the finger stays on the button. The first two drags are refused, one
    // for its word and one for being a second over the limit.
    const auto [run, seconds] =
        timedRun("", "drag nextButton 0 0 soon\ndrag nextButton 0 0 61\ndrag nextButton 0 0 2\nwait VersionCheckLayer 60\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_GE(seconds, 2.0);
    EXPECT_NE(run.output.find("screen: VersionCheckLayer\n"), std::string::npos) << run.output;
    const std::string refusal = "kiv_host: drag needs NAME, DX, DY and, if any, SECONDS from 0 to 60\n";
    const std::size_t first = run.errors.find(refusal);
    ASSERT_NE(first, std::string::npos) << run.errors;
    // Searching again from one past the first match demands a second refusal, one for each bad
    // drag.
    EXPECT_NE(run.errors.find(refusal, first + 1), std::string::npos) << run.errors;
}

// A command's leading words: "switch battle drop|silent" -> "switch battle", "tap X Y" -> "tap".
std::string commandOf(const std::string& signature) {
    std::istringstream words(signature);
    std::string command;
    for (std::string word; words >> word;) {
        // The first word with anything but lowercase letters ends the name: "drop|silent" stops at
        // its bar, "X" at its capital. A lowercase placeholder would therefore be counted as part
        // of the command.
        if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) break;
        command += (command.empty() ? "" : " ") + word;
    }
    return command;
}

// The commands of the README's list for scripts/play: each item's leading `signatures`.
std::set<std::string> commandsOfTheReadme() {
    std::set<std::string> commands;
    std::istringstream lines(e2etest::readText(KIV_README));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  - `", 0) != 0) continue;
        std::size_t at = 4;
        while (at < line.size() && line[at] == '`') {
            const std::size_t close = line.find('`', at + 1);
            if (close == std::string::npos) break;
            commands.insert(commandOf(line.substr(at + 1, close - at - 1)));
            // Steps over the closing backtick, the comma and the blank to the next opening
            // backtick; anything else ends the line. In "  - `back`, `bg`" the close is at 9 and
            // the next signature opens at 12.
            at = line.compare(close + 1, 2, ", ") == 0 ? close + 3 : line.size();
        }
    }
    return commands;
}

// The commands --help lists: its lines led by two blanks and a command, the signature ending
// at the first run of blanks.
std::set<std::string> commandsOfTheHelp(const std::string& help) {
    std::set<std::string> commands;
    // Skips the text before the commands heading. The heading must exist, since substr throws when
    // find returns npos.
    std::istringstream lines(help.substr(help.find("\ncommands ")));
    for (std::string line; std::getline(lines, line);) {
        // A third character that is no lowercase letter rules out the heading and lines indented
        // more deeply.
        if (line.rfind("  ", 0) != 0 || line.size() < 3 || line[2] < 'a' || line[2] > 'z') continue;
        // For "  back  text" the second gap is at 6, giving length 4 and "back". Without a gap the
        // length is huge and substr takes the rest of the line.
        std::string signature = line.substr(2, line.find("  ", 2) - 2);
        std::istringstream parts(signature);
        // Commands sharing a line are split at commas; the blank left before a later one is
        // skipped when commandOf reads words.
        for (std::string part; std::getline(parts, part, ',');) commands.insert(commandOf(part));
    }
    return commands;
}

TEST_F(DesktopHostTest, TheHelpListsEveryCommandTheReadmeLists) {
    const HostRun run = runHost("--help", "");
    EXPECT_EQ(run.status, 0);
    const std::set<std::string> readme = commandsOfTheReadme();
    // Guards the comparison below: if both parsers found nothing, two empty sets would be equal.
    for (const char* command : {"tap", "type", "pick", "time", "wait", "expect", "sleep", "home", "stage", "battle", "guild", "back", "bg", "fg", "dump",
                                "switch", "switch battle"}) {
        EXPECT_TRUE(readme.count(command)) << command;
    }
    // Equality works both ways: a command missing from either text fails the test.
    EXPECT_EQ(commandsOfTheHelp(run.output), readme) << run.output;
}

TEST_F(DesktopHostTest, RefusesAnArgumentItDoesNotKnow) {
    EXPECT_EQ(runHost("--frames many", "").status, 2);
    EXPECT_EQ(runHost("--fast", "").status, 2);
}

TEST_F(DesktopHostTest, ItsOwnSandboxKeepsItsWorldInTheDataDirectoryAndAFileThatIsNoWorldStopsIt) {
    const fs::path world = dataHome / "kiv" / "sandbox-world.sqlite3";
    EXPECT_EQ(runHost("--frames 10", "").status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(world.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    fs::remove(world);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // host starts.
    std::ofstream(world) << "not a world\n";
    const HostRun refused = runHost("--frames 10", "");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("kiv_host: world file " + world.string() + " is not an SQLite database\n"),
              std::string::npos)
        << refused.errors;
    // Not even the title's screen line came out, so the host stopped before showing anything.
    EXPECT_EQ(refused.output, "");
}

}  // namespace
