/*
 * Checks the text commands that set and clear the sandbox's switches: words are parsed into an
 * optional command, which can be described in a sentence and applied to the switch stores for one
 * player or for all. The battle and room tables follow the same round. Both start with a silent
 * switch in the battle store and in the room store, so a command that disturbs the other store is
 * noticed. Incomplete or unknown words must parse to nothing.
 */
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

// The tests use kPlayer + 1 and kPlayer + 7, that is 1002 and 1008, as other players.
constexpr int kPlayer = 1001;

// The battle words of the switch grammar, applied for one player as the host does.
TEST(SwitchCommandTest, TheBattleWordsSetAndClearThePlayersBattleSwitches) {
    struct Case {
        const char* words;
        std::optional<BattleSwitch::Mode> mode;  // none: cleared
        // The number that the words carry, such as -2 in "battle refuse -2"; 0 for words without
        // one.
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
        // New stores for each case, so that no setting from one row can satisfy the next.
        StatusSwitch failures;
        BattleSwitch battle;
        RoomSwitch room;
        // Gives "battle off" something to clear. The room's switch beside it must survive every
        // battle command.
        battle.set(kPlayer, BattleSwitch::silent());
        room.set(kPlayer, RoomSwitch::silent());
        const auto parsed = SwitchCommand::parse(c.words);
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(parsed->isBattle());
        EXPECT_EQ(SwitchCommand::describe(*parsed), c.described);
        SwitchCommand::apply(*parsed, failures, battle, room, kPlayer);
        // A battle command must put nothing into the store of HTTP failures.
        EXPECT_FALSE(failures.take("battle"));
        EXPECT_TRUE(room.has(kPlayer, RoomSwitch::Mode::Silent));
        // After "off" there is no setting to take, so the row ends once the silent switch is seen
        // to be gone.
        if (!c.mode) {
            EXPECT_FALSE(battle.has(kPlayer, BattleSwitch::Mode::Silent));
            continue;
        }
        // Taking hands out the setting with its number, which shows that the parsed value came
        // through apply: -2 for the refusal.
        const auto setting = battle.take(kPlayer, *c.mode);
        ASSERT_TRUE(setting);
        EXPECT_EQ(setting->status, c.status);
        // The switch belongs to player 1001 alone; player 1002 must not have it.
        EXPECT_FALSE(battle.has(kPlayer + 1, *c.mode));
    }
}

TEST(SwitchCommandTest, UnknownOrIncompleteBattleWordsAreRefused) {
    // In order: no second word, an unknown one, a refusal without its number, a refusal with a
    // word in place of the number, and a word too many after a complete command.
    for (const char* words : {"battle", "battle sideways", "battle refuse", "battle refuse soon", "battle drop now"}) {
        EXPECT_FALSE(SwitchCommand::parse(words)) << words;
    }
}

TEST(SwitchCommandTest, EveryPlayerTakesABattleSwitchSetForAll) {
    StatusSwitch failures;
    BattleSwitch battle;
    RoomSwitch room;
    // The parsed command is dereferenced unchecked, as the table above already proves that these
    // words parse. Applied for kEveryPlayer, it must show for players who were never named.
    SwitchCommand::apply(*SwitchCommand::parse("battle die"), failures, battle, room, BattleSwitch::kEveryPlayer);
    EXPECT_TRUE(battle.has(kPlayer, BattleSwitch::Mode::Die));
    EXPECT_TRUE(battle.has(kPlayer + 7, BattleSwitch::Mode::Die));
}

// The room words, applied for one player as the host does; the battle's switches stay.
TEST(SwitchCommandTest, TheRoomWordsSetAndClearThePlayersRoomSwitches) {
    struct Case {
        const char* words;
        std::optional<RoomSwitch::Mode> mode;  // none: cleared
        // Two of the room's commands carry a number, "room refuse -2" and "room go -1"; the others
        // leave 0.
        int status;
        const char* described;
    };
    const std::vector<Case> cases = {
        {"room drop", RoomSwitch::Mode::Drop, 0, "switch: the room drops the connection once"},
        {"room silent", RoomSwitch::Mode::Silent, 0, "switch: the room falls silent"},
        {"room broken", RoomSwitch::Mode::Broken, 0, "switch: the room sends a broken frame once"},
        {"room refuse -2", RoomSwitch::Mode::Refuse, -2, "switch: the room refuses the next join with -2"},
        {"room go -1", RoomSwitch::Mode::Go, -1, "switch: the room answers the next start with go -1"},
        {"room dissolve", RoomSwitch::Mode::Dissolve, 0, "switch: the room is dissolved"},
        {"room off", std::nullopt, 0, "switch: the room plays normally"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        StatusSwitch failures;
        BattleSwitch battle;
        RoomSwitch room;
        // The roles are swapped here: the battle's silent switch must survive, and the room's is
        // what "room off" clears.
        battle.set(kPlayer, BattleSwitch::silent());
        room.set(kPlayer, RoomSwitch::silent());
        const auto parsed = SwitchCommand::parse(c.words);
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(parsed->isRoom());
        EXPECT_EQ(SwitchCommand::describe(*parsed), c.described);
        SwitchCommand::apply(*parsed, failures, battle, room, kPlayer);
        EXPECT_TRUE(battle.has(kPlayer, BattleSwitch::Mode::Silent));
        if (!c.mode) {
            EXPECT_FALSE(room.has(kPlayer, RoomSwitch::Mode::Silent));
            continue;
        }
        const auto setting = room.take(kPlayer, *c.mode);
        ASSERT_TRUE(setting);
        EXPECT_EQ(setting->status, c.status);
        EXPECT_FALSE(room.has(kPlayer + 1, *c.mode));
    }
    // "go" needs a number just as "refuse" does, so both the bare word and "go soon" are refused.
    for (const char* words : {"room", "room sideways", "room refuse", "room go", "room go soon", "room drop now"}) {
        EXPECT_FALSE(SwitchCommand::parse(words)) << words;
    }
}

}  // namespace
