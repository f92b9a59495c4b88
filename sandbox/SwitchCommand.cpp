/*
 * Turns the text of a switch command into a Parsed value, words it for a report and carries it
 * out. argumentsOf strips the command word, parse reads the rest, and describe and apply then work
 * from the same Parsed. The path decides which of the three settings counts; when that one is
 * empty, the command means "off". Nothing changes in the switches until apply is called.
 */
#include "sandbox/SwitchCommand.h"

#include <sstream>

namespace sandbox {

namespace {

constexpr int kLowestStatus = 100;
constexpr int kHighestStatus = 599;

// A whole word that is a decimal integer.
std::optional<int> integerWord(const std::string& word) {
    int value = 0;
    std::istringstream number(word);
    // Reading must stop at the end of the word: "503" passes, while "503x" leaves the x unread and
    // is refused, as is a number too large for an int.
    if (!(number >> value) || !number.eof()) return std::nullopt;
    return value;
}

// Takes from the stream only the words its mode needs, so that parse can detect leftovers. A mode
// that is none of the known words is tried as an HTTP status.
std::optional<StatusSwitch::Failure> failureOf(const std::string& mode, std::istringstream& words) {
    if (mode == "drop") return StatusSwitch::drop();
    if (mode == "broken") return StatusSwitch::brokenBody();
    if (mode == "needs_login") return StatusSwitch::needsLogin();
    if (mode == "slow") {
        double seconds = 0;
        // The number is read straight from the stream, so "slow 2x" gives 2 here and leaves "x",
        // which parse refuses as an extra word.
        if (!(words >> seconds) || seconds < 0) return std::nullopt;
        return StatusSwitch::slow(seconds);
    }
    if (mode == "body") {
        std::string word;
        if (!(words >> word)) return std::nullopt;
        // Unlike an HTTP status, the body's status has no range check: any int is accepted, zero
        // and negatives included.
        const auto status = integerWord(word);
        if (!status) return std::nullopt;
        return StatusSwitch::statusBody(*status);
    }
    const auto status = integerWord(mode);
    // Both bounds are accepted: 100 and 599 pass, 99 and 600 do not.
    if (!status || *status < kLowestStatus || *status > kHighestStatus) return std::nullopt;
    return StatusSwitch::status(*status);
}

// An unknown mode gives nothing, and so does "refuse" without a whole integer after it. A bare
// number is no mode here, so "battle 503" is refused.
std::optional<BattleSwitch::Setting> battleSettingOf(const std::string& mode, std::istringstream& words) {
    if (mode == "drop") return BattleSwitch::drop();
    if (mode == "silent") return BattleSwitch::silent();
    if (mode == "broken") return BattleSwitch::broken();
    if (mode == "die") return BattleSwitch::die();
    if (mode == "refuse") {
        std::string word;
        if (!(words >> word)) return std::nullopt;
        const auto status = integerWord(word);
        if (!status) return std::nullopt;
        return BattleSwitch::refuse(*status);
    }
    return std::nullopt;
}

std::optional<RoomSwitch::Setting> roomSettingOf(const std::string& mode, std::istringstream& words) {
    if (mode == "drop") return RoomSwitch::drop();
    if (mode == "silent") return RoomSwitch::silent();
    if (mode == "broken") return RoomSwitch::broken();
    if (mode == "dissolve") return RoomSwitch::dissolve();
    // Unknown modes leave here before another word is read; the two that remain both need a status
    // and share the code below.
    if (mode != "refuse" && mode != "go") return std::nullopt;
    std::string word;
    if (!(words >> word)) return std::nullopt;
    const auto status = integerWord(word);
    if (!status) return std::nullopt;
    return mode == "go" ? RoomSwitch::go(*status) : RoomSwitch::refuse(*status);
}

std::string describeRoom(const std::optional<RoomSwitch::Setting>& setting) {
    const std::string subject = "switch: the room";
    if (!setting) return subject + " plays normally";
    switch (setting->mode) {
        case RoomSwitch::Mode::Drop: return subject + " drops the connection once";
        case RoomSwitch::Mode::Silent: return subject + " falls silent";
        case RoomSwitch::Mode::Broken: return subject + " sends a broken frame once";
        case RoomSwitch::Mode::Refuse: return subject + " refuses the next join with " + std::to_string(setting->status);
        case RoomSwitch::Mode::Go: return subject + " answers the next start with go " + std::to_string(setting->status);
        case RoomSwitch::Mode::Dissolve: return subject + " is dissolved";
    }
    // Reached only by a mode that none of the cases names.
    return "";
}

std::string describeBattle(const std::optional<BattleSwitch::Setting>& setting) {
    const std::string subject = "switch: the battle";
    if (!setting) return subject + " plays normally";
    switch (setting->mode) {
        case BattleSwitch::Mode::Drop: return subject + " drops the connection once";
        case BattleSwitch::Mode::Silent: return subject + " falls silent";
        case BattleSwitch::Mode::Broken: return subject + " sends a broken frame once";
        case BattleSwitch::Mode::Refuse: return subject + " refuses the next entry with " + std::to_string(setting->status);
        case BattleSwitch::Mode::Die: return subject + " lets the player fall in the next turn";
    }
    return "";
}

}  // namespace

// Reads the path, the mode and the mode's own words in that order from one stream. "/login body 7"
// sets failure with bodyStatus 7 and leaves the other two settings empty.
std::optional<SwitchCommand::Parsed> SwitchCommand::parse(const std::string& arguments) {
    std::istringstream words(arguments);
    Parsed parsed;
    std::string mode;
    if (!(words >> parsed.path >> mode)) return std::nullopt;
    const bool battle = parsed.isBattle();
    const bool room = parsed.isRoom();
    // front() is valid because a successful read of a word gives at least one character.
    if (!battle && !room && parsed.path != StatusSwitch::kEveryPath && parsed.path.front() != '/') return std::nullopt;
    // "off" skips all three branches and leaves every setting empty, which describe and apply read
    // as a return to normal. Any other mode must yield a setting, or a mistyped mode would pass
    // for "off".
    if (mode != "off" && room) {
        parsed.roomSetting = roomSettingOf(mode, words);
        if (!parsed.roomSetting) return std::nullopt;
    } else if (mode != "off" && battle) {
        parsed.battleSetting = battleSettingOf(mode, words);
        if (!parsed.battleSetting) return std::nullopt;
    } else if (mode != "off") {
        parsed.failure = failureOf(mode, words);
        if (!parsed.failure) return std::nullopt;
    }
    std::string extra;
    // A leftover word refuses the whole command, so "/login drop now" does nothing rather than
    // dropping; the same holds after "off".
    if (words >> extra) return std::nullopt;
    return parsed;
}

std::string SwitchCommand::describe(const Parsed& parsed) {
    if (parsed.isBattle()) return describeBattle(parsed.battleSetting);
    if (parsed.isRoom()) return describeRoom(parsed.roomSetting);
    const std::string subject = "switch: " + parsed.path;
    if (!parsed.failure) return subject + " answers normally";
    switch (parsed.failure->mode) {
        case StatusSwitch::Mode::HttpStatus: return subject + " answers " + std::to_string(parsed.failure->httpStatus);
        case StatusSwitch::Mode::Drop: return subject + " drops the connection";
        case StatusSwitch::Mode::Slow: {
            // A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
            std::ostringstream text;
            text << subject << " answers after " << parsed.failure->delaySeconds << " s";
            return text.str();
        }
        case StatusSwitch::Mode::BrokenBody: return subject + " answers a broken body";
        case StatusSwitch::Mode::StatusBody:
            return subject + " answers 200 with status " + std::to_string(parsed.failure->bodyStatus);
        case StatusSwitch::Mode::NeedsLogin: return subject + " answers normally and asks for a new login";
    }
    return "";
}

// An empty setting clears and a filled one sets, in the switch that the path selects. The user id
// matters only for the battle and the room; path failures are not kept per player.
void SwitchCommand::apply(const Parsed& parsed, StatusSwitch& failures, BattleSwitch& battle, RoomSwitch& room,
                          int battleUserId) {
    if (parsed.isRoom()) {
        if (parsed.roomSetting) {
            room.set(battleUserId, *parsed.roomSetting);
        } else {
            room.clear(battleUserId);
        }
    } else if (parsed.isBattle()) {
        if (parsed.battleSetting) {
            battle.set(battleUserId, *parsed.battleSetting);
        } else {
            battle.clear(battleUserId);
        }
    } else if (parsed.failure) {
        failures.set(parsed.path, *parsed.failure);
    } else {
        // Removes only the entry under this exact key: "* off" leaves failures set for single
        // paths in place, and "/login off" leaves the one for "*".
        failures.clear(parsed.path);
    }
}

std::optional<std::string> SwitchCommand::argumentsOf(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command != "switch") return std::nullopt;
    // The first word is exactly "switch" with only white space before it, so find hits that word
    // and 6 is its length. "switch /login 503" gives " /login 503"; parse skips the leading space.
    // A lone "switch" gives an empty string, which parse refuses.
    return line.substr(line.find("switch") + 6);
}

}  // namespace sandbox
