/*
 * Builds a player record from one dictionary, or nothing. fromDictionary checks the required
 * numbers, the texts and the leader before it copies anything, so no half-filled record leaves it;
 * the profile is optional, and deck units are filtered one by one.
 */
#include "Classes/Fellow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace kiv {

namespace {

bool hasNumbers(const engine::Dictionary* dictionary, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (dictionary->getNumber(key) == nullptr) return false;
    }
    return true;
}

bool hasTexts(const engine::Dictionary* dictionary, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (dictionary->getString(key) == nullptr) return false;
    }
    return true;
}

std::vector<FellowKiv> deckKivsFromArray(const engine::Array* units) {
    std::vector<FellowKiv> deck;
    for (std::size_t i = 0; i < units->count(); ++i) {
        const engine::Dictionary* unit = units->getDictionary(i);
        // An entry that is no dictionary or lacks a number is left out and the rest move up: of
        // three units with the second incomplete, the third lands at index 1.
        if (unit == nullptr || !hasNumbers(unit, {"id", "lv", "skill_lv", "action_xp", "character_id"})) continue;
        deck.push_back({unit->intValue("id"), unit->intValue("lv"), unit->intValue("skill_lv"),
                        unit->intValue("action_xp"), unit->intValue("character_id")});
    }
    return deck;
}

void readProfile(const engine::Dictionary* profile, Fellow& fellow) {
    // Without a profile the four fields keep their 0 defaults and the fellow is still accepted.
    if (profile == nullptr) return;
    fellow.profileTeamScale = profile->intValue("team_scale");
    fellow.profileAtmosphere1 = profile->intValue("atmosphere1");
    fellow.profileAtmosphere2 = profile->intValue("atmosphere2");
    fellow.profilePlaytime = profile->intValue("play_time");
}

}  // namespace

std::optional<Fellow> Fellow::fromDictionary(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr) return std::nullopt;
    if (!hasNumbers(dictionary, {"id", "lv", "last_play_at", "friend_point", "friend_status", "scouted", "power"}) ||
        !hasTexts(dictionary, {"name", "team_name", "comment"})) {
        return std::nullopt;
    }
    const engine::Array* deck = dictionary->getArray("deck_kivs");
    // The leader is the first entry as sent and needs only "id" and "lv". One without "skill_lv"
    // still sets leaderKivId but is left out of deckKivs, so deckKivs[0] need not be the leader.
    const engine::Dictionary* leader = deck != nullptr ? deck->getDictionary(0) : nullptr;
    if (leader == nullptr || !hasNumbers(leader, {"id", "lv"})) return std::nullopt;

    Fellow fellow;
    fellow.userId = dictionary->intValue("id");
    fellow.name = dictionary->stringValue("name");
    fellow.lv = dictionary->intValue("lv");
    fellow.friendPoint = dictionary->intValue("friend_point");
    fellow.friendStatus = dictionary->intValue("friend_status");
    fellow.leaderKivId = leader->intValue("id");
    fellow.leaderKivLv = leader->intValue("lv");
    fellow.lastPlayAt = dictionary->intValue("last_play_at");
    fellow.teamName = dictionary->stringValue("team_name");
    fellow.comment = dictionary->stringValue("comment");
    // Read as a double so that any nonzero number counts, 0.5 included.
    fellow.scouted = dictionary->doubleValue("scouted") != 0;
    readProfile(dictionary->getDictionary("profile"), fellow);
    fellow.power = dictionary->intValue("power");
    fellow.deckKivs = deckKivsFromArray(deck);
    return fellow;
}

}  // namespace kiv
