#pragma once

#include <optional>
#include <string>

#include "sandbox/BattleSwitch.h"
#include "sandbox/RoomSwitch.h"
#include "sandbox/StatusSwitch.h"

namespace sandbox {

// The one grammar of the "switch" command, which kiv_host (for its own sandbox) and kiv_sandbox
// (on its standard input) both read, to make the sandbox fail a path so that each failure path of
// the game can be shown. The words after "switch":
//   PATH STATUS      answer that HTTP status (100 to 599)
//   PATH drop        close the connection without an answer
//   PATH slow S      answer normally after S seconds
//   PATH broken      answer 200 with a body that is not JSON
//   PATH body N      answer 200 with {"status": N} alone
//   PATH needs_login answer normally, asking for a new login ("needs_login": true)
//   PATH off         answer normally again
// PATH is a game-server endpoint path ("/login"), "*" for every game-server path, or a path of
// the asset server ("/assets/assets.json", "/production/503.json"). The battle server's switches
// take "battle" in place of the path:
//   battle drop      cut the connection once, without a close frame
//   battle silent    send nothing more, pongs included, until switched off
//   battle broken    send a frame that is not JSON, then a record of mistyped events, once
//   battle refuse S  answer the next entry, join or reconnect with "entry_failed" status S
//   battle die       let the player fall in the next turn, once
//   battle off       play normally again
// and the room server's take "room":
//   room drop        cut the connection once, without a close frame
//   room silent      send nothing more until switched off
//   room broken      send a frame that is not JSON, then a room of mistyped keys, once
//   room refuse S    answer the next "join" with status S
//   room go S        answer the next start of a party with "go" status S
//   room dissolve    dissolve the room now
//   room off         play normally again
class SwitchCommand {
public:
    static constexpr const char* kBattle = "battle";
    static constexpr const char* kRoom = "room";

    struct Parsed {
        std::string path;  // "battle" for the battle server's switches
        std::optional<StatusSwitch::Failure> failure;       // none for "off"
        std::optional<BattleSwitch::Setting> battleSetting;  // the battle's; none for "off"
        std::optional<RoomSwitch::Setting> roomSetting;      // the room's; none for "off"

        bool isBattle() const { return path == kBattle; }
        bool isRoom() const { return path == kRoom; }
    };

    // Nothing when the words cannot be understood.
    static std::optional<Parsed> parse(const std::string& arguments);
    // What the switch now does, for the program's report.
    static std::string describe(const Parsed& parsed);
    // The battle's and the room's switches go to that player, or to every player with
    // BattleSwitch::kEveryPlayer.
    static void apply(const Parsed& parsed, StatusSwitch& failures, BattleSwitch& battle, RoomSwitch& room,
                      int battleUserId);
    // The words after "switch" in a whole command line; nothing when the line is no switch
    // command.
    static std::optional<std::string> argumentsOf(const std::string& line);

    static constexpr const char* kUsage =
        "switch needs PATH and STATUS, drop, slow SECONDS, broken, body N, needs_login or off, "
        "or battle and drop, silent, broken, refuse STATUS, die or off, "
        "or room and drop, silent, broken, refuse STATUS, go STATUS, dissolve or off";
};

}  // namespace sandbox
