/*
 * Ranks the world's guilds once, in the constructor, and answers later questions from that list. A
 * position is the list index plus one, so a range is cut out by arithmetic, while a lookup by team
 * id walks the list. The entries hold pointers to the world's records, so a ranking must not
 * outlive them, and a score changed later moves no guild.
 */
#include "sandbox/GuildRanking.h"

#include <algorithm>

#include "sandbox/GuildRecord.h"
#include "sandbox/World.h"

namespace sandbox {

GuildRanking::GuildRanking(World& world) {
    std::vector<GuildRecord*> guilds = world.guilds();
    std::erase_if(guilds, [](const GuildRecord* guild) { return guild->score <= 0; });
    // The world lists its guilds by id, the order they were founded in.
    std::stable_sort(guilds.begin(), guilds.end(),
                     [](const GuildRecord* a, const GuildRecord* b) { return a->score > b->score; });
    for (std::size_t i = 0; i < guilds.size(); ++i) {
        // Scores of 50, 50 and 30 give positions 1, 2, 3 and places 1, 1, 3.
        const bool tiesThePrevious = i > 0 && guilds[i]->score == guilds[i - 1]->score;
        const int position = static_cast<int>(i) + 1;
        entries_.push_back({guilds[i], position, tiesThePrevious ? entries_.back().place : position});
    }
}

std::vector<GuildRanking::Entry> GuildRanking::between(int first, int last) const {
    std::vector<Entry> result;
    // Both ends are clamped: -2 to 99 over three guilds gives all three, a reversed range none.
    const long long from = std::max(1, first);
    const long long to = std::min<long long>(last, static_cast<long long>(entries_.size()));
    for (long long position = from; position <= to; ++position) {
        result.push_back(entries_[static_cast<std::size_t>(position - 1)]);
    }
    return result;
}

const GuildRanking::Entry* GuildRanking::find(int teamId) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [teamId](const Entry& entry) { return entry.guild->teamId == teamId; });
    return found == entries_.end() ? nullptr : &*found;
}

int GuildRanking::positionOf(int teamId) const {
    const Entry* entry = find(teamId);
    return entry != nullptr ? entry->position : 0;
}

int GuildRanking::placeOf(int teamId) const {
    const Entry* entry = find(teamId);
    return entry != nullptr ? entry->place : kUnranked;
}

}  // namespace sandbox
