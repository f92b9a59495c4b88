#pragma once

#include <optional>
#include <string>

#include "sandbox/StatusSwitch.h"

// The host's "switch" command, which makes the embedded sandbox fail a path (or every path, "*")
// so that each failure path of the game can be shown: "switch PATH STATUS", "switch PATH drop",
// "switch PATH slow SECONDS", "switch PATH broken" and "switch PATH off".
class SwitchCommand {
public:
    struct Parsed {
        std::string path;
        std::optional<sandbox::StatusSwitch::Failure> failure;  // none for "off"
    };

    // Nothing when the words after "switch" cannot be understood.
    static std::optional<Parsed> parse(const std::string& arguments);
    // What the switch now does, for the host's report.
    static std::string describe(const Parsed& parsed);
};
