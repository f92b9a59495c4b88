#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sandbox/BattleSwitch.h"
#include "sandbox/StatusSwitch.h"
#include "sandbox/SwitchCommand.h"

namespace {

using sandbox::BattleSwitch;
using sandbox::StatusSwitch;
using sandbox::SwitchCommand;

constexpr int kPlayer = 1001;

// The battle words of the switch grammar, applied for one player as the host does.
TEST(SwitchCommandTest, TheBattleWordsSetAndClearThePlayersBattleSwitches) {
    struct Case {
        const char* words;
        std::optional<BattleSwitch::Mode> mode;  // none: cleared
        int status;
        const char* described;
    };
    const std::vector<Case> cases = {
        {"battle drop", BattleSwitch::Mode::Drop, 0, "switch: the battle drops the connection once"},
        {"battle silent", BattleSwitch::Mode::Silent, 0, "switch: the battle falls silent"},
        {"battle broken", BattleSwitch::Mode::Broken, 0, "switch: the battle sends a broken frame once"},
        {"battle refuse -2", BattleSwitch::Mode::Refuse, -2, "switch: the battle refuses the next entry with -2"},
        {"battle die", BattleSwitch::Mode::Die, 0, "switch: the battle lets the player fall in the next turn"},
        {"battle off", std::nullopt, 0, "switch: the battle plays normally"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        StatusSwitch failures;
        BattleSwitch battle;
        battle.set(kPlayer, BattleSwitch::silent());
        const auto parsed = SwitchCommand::parse(c.words);
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(parsed->isBattle());
        EXPECT_EQ(SwitchCommand::describe(*parsed), c.described);
        SwitchCommand::apply(*parsed, failures, battle, kPlayer);
        EXPECT_FALSE(failures.take("battle"));
        if (!c.mode) {
            EXPECT_FALSE(battle.has(kPlayer, BattleSwitch::Mode::Silent));
            continue;
        }
        const auto setting = battle.take(kPlayer, *c.mode);
        ASSERT_TRUE(setting);
        EXPECT_EQ(setting->status, c.status);
        EXPECT_FALSE(battle.has(kPlayer + 1, *c.mode));
    }
}

TEST(SwitchCommandTest, UnknownOrIncompleteBattleWordsAreRefused) {
    for (const char* words : {"battle", "battle sideways", "battle refuse", "battle refuse soon", "battle drop now"}) {
        EXPECT_FALSE(SwitchCommand::parse(words)) << words;
    }
}

TEST(SwitchCommandTest, EveryPlayerTakesABattleSwitchSetForAll) {
    StatusSwitch failures;
    BattleSwitch battle;
    SwitchCommand::apply(*SwitchCommand::parse("battle die"), failures, battle, BattleSwitch::kEveryPlayer);
    EXPECT_TRUE(battle.has(kPlayer, BattleSwitch::Mode::Die));
    EXPECT_TRUE(battle.has(kPlayer + 7, BattleSwitch::Mode::Die));
}

}  // namespace

namespace {

TEST(SwitchCommandChatTest, TheChatWordsAreReadAndReportedAndBadOnesRefused) {
    struct Case {
        const char* words;
        bool setting;
        bool down;
        double seconds;
        const char* described;
    };
    const std::vector<Case> cases = {
        {"chat drop", true, false, 0, "switch: the chat drops every connection"},
        {"chat down 5", true, true, 5, "switch: the chat drops every connection and refuses new ones for 5 s"},
        {"chat off", false, false, 0, "switch: the chat serves normally"},
    };
    for (const Case& c : cases) {
        const auto parsed = sandbox::SwitchCommand::parse(c.words);
        ASSERT_TRUE(parsed.has_value()) << c.words;
        EXPECT_TRUE(parsed->isChat());
        EXPECT_EQ(parsed->chatSetting.has_value(), c.setting) << c.words;
        if (parsed->chatSetting) {
            EXPECT_EQ(parsed->chatSetting->down, c.down) << c.words;
            EXPECT_DOUBLE_EQ(parsed->chatSetting->seconds, c.seconds) << c.words;
        }
        EXPECT_EQ(sandbox::SwitchCommand::describe(*parsed), c.described);
    }
    for (const char* words : {"chat", "chat down", "chat down -1", "chat silent", "chat drop 3"}) {
        EXPECT_FALSE(sandbox::SwitchCommand::parse(words).has_value()) << words;
    }
    EXPECT_NE(std::string(sandbox::SwitchCommand::kUsage).find("chat and drop, down SECONDS or off"), std::string::npos);
}

}  // namespace
