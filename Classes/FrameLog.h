#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the game's WebSocket clients (the guild chat and the battle) name a frame in the log: by
// its name and its size, never its text, which may carry what a player wrote (a chat message, a
// vorl phrase) and may be as large as the server likes.
class FrameLog {
public:
    // A longer name shows as its first kShownNameBytes.
    static constexpr std::size_t kShownNameBytes = 32;

    // The name as the log shows it: its first kShownNameBytes, each byte outside printable ASCII
    // as '?'; "(unnamed)" for an empty name.
    static std::string shownName(std::string_view name);
    // "NAME, SIZE bytes", the name shown as above.
    static std::string describe(std::string_view name, std::size_t size);
    // The string member `key` of the JSON object in `text`; empty when the text is not such an
    // object or the member is absent or not a string.
    static std::string nameIn(std::string_view text, const char* key);
};
