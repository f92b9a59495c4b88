/*
 * Saves the server directory as a JSON document and reads it back, so that another process can
 * find the servers. Up to three optional take-over pairs travel in the same flat object, told
 * apart by a key prefix that writing and reading must share. The remaining functions put a pair
 * into a line of text under the key names used in the file.
 */
#include "sandbox/ServersFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "sandbox/Values.h"

namespace sandbox {

namespace {

// A pair's keys are "takeover_user_id" and "takeover_token" behind the prefix of its account.
void writePair(engine::Dictionary* document, const std::string& prefix,
               const std::optional<ServersFile::TakeOver>& pair) {
    // An absent pair leaves no keys at all, which is how readPair later recognises it as absent.
    if (!pair) return;
    document->set(Values::number(pair->userId), prefix + "takeover_user_id");
    document->set(Values::text(pair->token), prefix + "takeover_token");
}

// The prefix must be the one used for writing: "member_" looks for "member_takeover_token", while
// the empty prefix looks for plain "takeover_token".
std::optional<ServersFile::TakeOver> readPair(const engine::Dictionary* document, const std::string& prefix) {
    // The token's key alone decides whether there is a pair; a user id without a token is ignored.
    if (!document->has(prefix + "takeover_token")) return std::nullopt;
    return ServersFile::TakeOver{document->intValue(prefix + "takeover_user_id"),
                                 document->stringValue(prefix + "takeover_token")};
}

}  // namespace

// Returns false as soon as opening, writing, closing or renaming fails. In each case the file at
// the target path keeps its former content, though a partial file may be left beside it.
bool ServersFile::write(const ServerDirectory& directory, const std::string& gameHost, const std::string& path,
                        const std::optional<TakeOver>& takeOver, const std::optional<TakeOver>& memberTakeOver,
                        const std::optional<TakeOver>& seekerTakeOver) {
    engine::Dictionary* document = Values::fill(Values::dictionary(),
                                                {{"game_url", Values::text(directory.gameUrl)},
                                                 {"game_host", Values::text(gameHost)},
                                                 {"asset_url", Values::text(directory.assetBaseUrl)},
                                                 {"pages_url", Values::text(directory.pagesBaseUrl)},
                                                 {"chat_host", Values::text(directory.chatHost)},
                                                 {"battle_host", Values::text(directory.battleHost)},
                                                 {"room_host", Values::text(directory.roomHost)},
                                                 {"ca_file", Values::text(directory.caFile)},
                                                 {"asset_version", Values::number(directory.assetVersion)}});
    writePair(document, "", takeOver);
    writePair(document, "member_", memberTakeOver);
    writePair(document, "seeker_", seekerTakeOver);
    // Written beside the target and moved over it, so a reader never sees half a file.
    const std::string partial = path + ".partial";
    {
        // The file carries take-over tokens, so it is created readable and writable by its owner
        // alone. The mode counts only at creation; a leftover partial file keeps its permissions
        // and is merely emptied by O_TRUNC.
        const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (descriptor < 0) return false;
        const std::string text = engine::json::write(document) + "\n";
        // A short write counts as a failure and is not continued. The cast keeps the comparison
        // signed, so that a result of -1 is compared as such.
        const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        // Close stands first in the condition so that the descriptor is released even when the
        // write failed. It can also report a late write error, which must stop the rename.
        if (::close(descriptor) != 0 || !written) return false;
    }
    // The partial file lies in the target's own directory because a rename cannot cross file
    // systems; on POSIX it replaces an existing target in one step.
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

std::optional<ServersFile::Contents> ServersFile::read(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const engine::Dictionary* document = engine::json::parseDictionary(text);
    // The game host is the one entry a file must have; without it the whole file is refused, just
    // like text that yields no dictionary. The other entries are not checked here.
    if (document == nullptr || document->stringValue("game_host").empty()) return std::nullopt;
    Contents contents;
    contents.gameHost = document->stringValue("game_host");
    contents.directory.gameUrl = document->stringValue("game_url");
    contents.directory.assetBaseUrl = document->stringValue("asset_url");
    contents.directory.pagesBaseUrl = document->stringValue("pages_url");
    contents.directory.chatHost = document->stringValue("chat_host");
    contents.directory.battleHost = document->stringValue("battle_host");
    contents.directory.roomHost = document->stringValue("room_host");
    contents.directory.caFile = document->stringValue("ca_file");
    // A file without this key gives version 1, the same default as in ServerDirectory.
    contents.directory.assetVersion = document->intValue("asset_version", 1);
    contents.takeOver = readPair(document, "");
    contents.memberTakeOver = readPair(document, "member_");
    contents.seekerTakeOver = readPair(document, "seeker_");
    return contents;
}

std::string ServersFile::describe(const TakeOver& takeOver) {
    // A fixture of the sandbox for playing the take-over, not a player's credential.
    return "returning player: takeover_user_id " + std::to_string(takeOver.userId) + " takeover_token " + takeOver.token;
}

// The names in the text carry the "member_" prefix, matching the keys that write uses for this
// pair, so the line and the file can be compared directly.
std::string ServersFile::describeMember(const TakeOver& memberTakeOver) {
    return "guild member: member_takeover_user_id " + std::to_string(memberTakeOver.userId) +
           " member_takeover_token " + memberTakeOver.token;
}

// Uses the "seeker_" prefix in the same way; a change of prefix in write and read has to be
// repeated here by hand.
std::string ServersFile::describeSeeker(const TakeOver& seekerTakeOver) {
    return "seeker: seeker_takeover_user_id " + std::to_string(seekerTakeOver.userId) + " seeker_takeover_token " +
           seekerTakeOver.token;
}

}  // namespace sandbox
