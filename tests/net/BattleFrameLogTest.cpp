/*
 * Sends phrases and frames through an open battle and then searches the captured log for what was
 * written about them. Outgoing text is compared with the request the server received, which shows
 * that the phrase was sent intact while the log kept to names and sizes. Incoming frames are
 * matched to their log lines by exact byte count, so each check needs the frame's own length. The
 * log collects over a whole test, which lets one search at the end cover several frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Battle/BattleScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::participant;

// A phrase the player may have written: it must reach the server and the screen, never the log.
constexpr const char* kOwnPhrase = "ひみつの合言葉 XQ-7731";

class BattleFrameLogTest : public kivtest::BattleScreenFixture {
protected:
    static std::size_t logged(const std::string& pattern) { return testing::logs().count(pattern); }
    // Searches for literal text, so brackets need no escaping here, whereas the pattern given to
    // logged() escapes them. The first matching line wins, and an empty string means there was
    // none.
    static std::string logLineWith(const std::string& text) {
        for (const engine::LogLine& line : testing::logs().lines()) {
            if (line.text.find(text) != std::string::npos) return line.text;
        }
        return "";
    }
};

TEST_F(BattleFrameLogTest, AVorlPhraseReachesTheServerButTheLogHasOnlyTheFramesNamesAndSizes) {
    openBattle();
    seat({participant(kMyId), participant(21), "null", "null"});
    ASSERT_TRUE(controller->sendVorl(kOwnPhrase, 420));
    // The phrase is the second request of this battle, so lastRequest() is read after two have
    // arrived.
    waitForRequests(2);
    const kivtest::BattleRequest sent = lastRequest();
    ASSERT_EQ(sent.name(), "vorl");
    EXPECT_EQ(sent.fields->stringValue("vorl"), kOwnPhrase);

    const std::string echo = std::string(R"({"name":"vorl","by":1,"y":420,"vorl":")") + kOwnPhrase + "\"}";
    deliver(echo);

    EXPECT_EQ(logged(kOwnPhrase), 0u);
    EXPECT_EQ(logged("XQ-7731"), 0u);
    // The sent line keeps its signature; the body shows as its request's name and size.
    const std::string sentLine = logLineWith("body:vorl, " + std::to_string(sent.body.size()) + " bytes");
    EXPECT_NE(sentLine, "");
    EXPECT_NE(sentLine.find("\nSignature:" + sent.signature), std::string::npos) << sentLine;
    // The closing $ in the pattern lets nothing follow the name, so a phrase appended to the line
    // would fail the match.
    EXPECT_EQ(logged(std::to_string(echo.size()) + "\\[bytes\\] : vorl\\n$"), 1u);
}

TEST_F(BattleFrameLogTest, AReceivedFrameShowsItsSizeAndAShortPrintableName) {
    struct Case {
        std::string frame;
        std::string shownName;
    };
    // Longer than the log shows: of these 200 letters the expected line keeps 32.
    const std::string longName(200, 'n');
    const std::vector<Case> cases = {
        {R"({"record":[{"event":"turn_start","interval":0.1,"note":"SECRET-IN-RECORD"}],"duration":1})", "record"},
        {R"([{"event":"turn_start","interval":0.1,"note":"SECRET-IN-RECORD"}])", "record"},
        {R"({"name":"pong","sequence":1,"date":1704067205,"note":"SECRET-IN-PONG"})", "pong"},
        {R"({"name":")" + longName + R"(","note":"SECRET-LONG"})", std::string(32, 'n')},
        {R"({"name":"line\nbreak\u0007","note":"SECRET-CONTROL"})", "line?break?"},
        {R"({"sequence":3,"note":"SECRET-UNNAMED"})", "(unnamed)"},
        // Not JSON: only its size.
        {R"({"name":"vorl","vorl":"SECRET-CUT)", ""},
    };
    openBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        deliver(c.frame);
        const std::string size = std::to_string(c.frame.size()) + "[bytes]";
        // An empty shownName marks the frame that does not parse, whose line gives a size and no
        // name.
        EXPECT_NE(logLineWith(c.shownName.empty() ? "Broken frame ignored: " + size + "\n" : size + " : " + c.shownName + "\n"),
                  "");
    }
    EXPECT_EQ(logged("SECRET"), 0u);
}

}  // namespace
