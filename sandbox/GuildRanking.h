#pragma once

#include <vector>

namespace sandbox {

struct GuildRecord;
class World;

// The guild ranking as the server tallies it: the guilds that have a score, highest first (equal
// scores in the order the guilds were founded). A guild's place is one more than the number of
// guilds with a higher score, so equal scores share a place; its position counts every guild
// before it. A guild without a score has neither. Taken from the world as it stands when made.
class GuildRanking {
public:
    static constexpr int kUnranked = -1;

    struct Entry {
        GuildRecord* guild = nullptr;
        int position = 0;  // from 1
        int place = 0;     // from 1
    };

    explicit GuildRanking(World& world);

    // The entries at positions first to last, as far as they exist.
    std::vector<Entry> between(int first, int last) const;
    // 0 when the guild is not ranked.
    int positionOf(int teamId) const;
    // kUnranked when the guild is not ranked.
    int placeOf(int teamId) const;

private:
    const Entry* find(int teamId) const;

    std::vector<Entry> entries_;
};

}  // namespace sandbox
