/*
 * Turns the words after "switch" into a path and an optional failure, and turns that result back
 * into a line of report. The second word picks the kind of failure, and what is not a known word
 * must be an HTTP status. A result without a failure means that the path answers normally again.
 */
#include "host/SwitchCommand.h"

#include <sstream>

namespace {

constexpr int kLowestStatus = 100;
constexpr int kHighestStatus = 599;

}  // namespace

std::optional<SwitchCommand::Parsed> SwitchCommand::parse(const std::string& arguments) {
    std::istringstream words(arguments);
    Parsed parsed;
    std::string mode;
    if (!(words >> parsed.path >> mode)) return std::nullopt;
    // A word read from the stream is never empty, so front() has a character to look at.
    if (parsed.path != sandbox::StatusSwitch::kEveryPath && parsed.path.front() != '/') return std::nullopt;
    if (mode == "off") return parsed;
    if (mode == "drop") {
        parsed.failure = sandbox::StatusSwitch::drop();
    } else if (mode == "broken") {
        parsed.failure = sandbox::StatusSwitch::brokenBody();
    } else if (mode == "slow") {
        double seconds = 0;
        // The delay is a required third word and may have a fraction, as in "slow 2.5"; zero is
        // allowed.
        if (!(words >> seconds) || seconds < 0) return std::nullopt;
        parsed.failure = sandbox::StatusSwitch::slow(seconds);
    } else {
        int status = 0;
        std::istringstream number(mode);
        // The eof test demands that the number fills the whole word: "404" passes, "404x" leaves
        // the x unread and is refused, and "99" is out of range.
        if (!(number >> status) || !number.eof() || status < kLowestStatus || status > kHighestStatus) {
            return std::nullopt;
        }
        parsed.failure = sandbox::StatusSwitch::status(status);
    }
    std::string extra;
    if (words >> extra) return std::nullopt;
    return parsed;
}

std::string SwitchCommand::describe(const Parsed& parsed) {
    if (!parsed.failure) return "switch: " + parsed.path + " answers normally";
    switch (parsed.failure->mode) {
        case sandbox::StatusSwitch::Mode::HttpStatus:
            return "switch: " + parsed.path + " answers " + std::to_string(parsed.failure->httpStatus);
        case sandbox::StatusSwitch::Mode::Drop: return "switch: " + parsed.path + " drops the connection";
        case sandbox::StatusSwitch::Mode::Slow: {
            std::ostringstream text;
            text << "switch: " << parsed.path << " answers after " << parsed.failure->delaySeconds << " s";
            return text.str();
        }
        case sandbox::StatusSwitch::Mode::BrokenBody: return "switch: " + parsed.path + " answers a broken body";
    }
    return "";
}
