#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sandbox/BattleSwitch.h"
#include "sandbox/RoomSwitch.h"
#include "sandbox/StatusSwitch.h"
#include "sandbox/SwitchCommand.h"

namespace {

using sandbox::BattleSwitch;
using sandbox::RoomSwitch;
using sandbox::StatusSwitch;
using sandbox::SwitchCommand;

constexpr int kPlayer = 1001;

// The switch boards a host applies the words to.
struct Boards {
    StatusSwitch failures;
    BattleSwitch battle;
    RoomSwitch room;
};

template <class Mode>
struct WordsCase {
    const char* words;
    std::optional<Mode> mode;  // none: cleared
    int status;
    const char* described;
};

// Applies each case's words for one player, as the host does, to boards on which that player is
// silenced, and checks that the board the words name is the only one that changed.
template <class Board, class Other>
void expectWordsSetThePlayersSwitches(const std::vector<WordsCase<typename Board::Mode>>& cases, Board Boards::*named,
                                      Other Boards::*other) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        Boards boards;
        boards.battle.set(kPlayer, BattleSwitch::silent());
        boards.room.set(kPlayer, RoomSwitch::silent());
        const auto parsed = SwitchCommand::parse(c.words);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(SwitchCommand::describe(*parsed), c.described);
        SwitchCommand::apply(*parsed, boards.failures, boards.battle, boards.room, kPlayer);
        EXPECT_FALSE(boards.failures.take(parsed->path));
        EXPECT_TRUE((boards.*other).has(kPlayer, Other::Mode::Silent));
        Board& board = boards.*named;
        if (!c.mode) {
            EXPECT_FALSE(board.has(kPlayer, Board::Mode::Silent));
            continue;
        }
        const auto setting = board.take(kPlayer, *c.mode);
        ASSERT_TRUE(setting);
        EXPECT_EQ(setting->status, c.status);
        EXPECT_FALSE(board.has(kPlayer + 1, *c.mode));
    }
}

TEST(SwitchCommandTest, TheBattleWordsSetAndClearThePlayersBattleSwitches) {
    expectWordsSetThePlayersSwitches<BattleSwitch, RoomSwitch>(
        {
            {"battle drop", BattleSwitch::Mode::Drop, 0, "switch: the battle drops the connection once"},
            {"battle silent", BattleSwitch::Mode::Silent, 0, "switch: the battle falls silent"},
            {"battle broken", BattleSwitch::Mode::Broken, 0, "switch: the battle sends a broken frame once"},
            {"battle refuse -2", BattleSwitch::Mode::Refuse, -2, "switch: the battle refuses the next entry with -2"},
            {"battle die", BattleSwitch::Mode::Die, 0, "switch: the battle lets the player fall in the next turn"},
            {"battle off", std::nullopt, 0, "switch: the battle plays normally"},
        },
        &Boards::battle, &Boards::room);
}

TEST(SwitchCommandTest, TheRoomWordsSetAndClearThePlayersRoomSwitches) {
    expectWordsSetThePlayersSwitches<RoomSwitch, BattleSwitch>(
        {
            {"room drop", RoomSwitch::Mode::Drop, 0, "switch: the room drops the connection once"},
            {"room silent", RoomSwitch::Mode::Silent, 0, "switch: the room falls silent"},
            {"room broken", RoomSwitch::Mode::Broken, 0, "switch: the room sends a broken frame once"},
            {"room refuse -2", RoomSwitch::Mode::Refuse, -2, "switch: the room refuses the next join with -2"},
            {"room go -1", RoomSwitch::Mode::Go, -1, "switch: the room answers the next start with go -1"},
            {"room dissolve", RoomSwitch::Mode::Dissolve, 0, "switch: the room is dissolved"},
            {"room off", std::nullopt, 0, "switch: the room plays normally"},
        },
        &Boards::room, &Boards::battle);
}

TEST(SwitchCommandTest, UnknownOrIncompleteBattleWordsAreRefused) {
    for (const char* words : {"battle", "battle sideways", "battle refuse", "battle refuse soon", "battle drop now"}) {
        EXPECT_FALSE(SwitchCommand::parse(words)) << words;
    }
}

TEST(SwitchCommandTest, EveryPlayerTakesABattleSwitchSetForAll) {
    StatusSwitch failures;
    BattleSwitch battle;
    RoomSwitch room;
    SwitchCommand::apply(*SwitchCommand::parse("battle die"), failures, battle, room, BattleSwitch::kEveryPlayer);
    EXPECT_TRUE(battle.has(kPlayer, BattleSwitch::Mode::Die));
    EXPECT_TRUE(battle.has(kPlayer + 7, BattleSwitch::Mode::Die));
}

TEST(SwitchCommandTest, UnknownOrIncompleteRoomWordsAreRefused) {
    for (const char* words : {"room", "room sideways", "room refuse", "room go", "room go soon", "room drop now"}) {
        EXPECT_FALSE(SwitchCommand::parse(words)) << words;
    }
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
