#pragma once

#include <optional>
#include <string>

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
// the asset server ("/assets/assets.json", "/production/503.json").
class SwitchCommand {
public:
    struct Parsed {
        std::string path;
        std::optional<StatusSwitch::Failure> failure;  // none for "off"
    };

    // Nothing when the words cannot be understood.
    static std::optional<Parsed> parse(const std::string& arguments);
    // What the switch now does, for the program's report.
    static std::string describe(const Parsed& parsed);
    static void apply(const Parsed& parsed, StatusSwitch& target);
    // The words after "switch" in a whole command line; nothing when the line is no switch
    // command.
    static std::optional<std::string> argumentsOf(const std::string& line);

    static constexpr const char* kUsage = "switch needs PATH and STATUS, drop, slow SECONDS, broken, body N, needs_login or off";
};

}  // namespace sandbox
