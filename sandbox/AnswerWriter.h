#pragma once

#include <set>

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

namespace sandbox {

struct GuildRecord;
struct PlayerRecord;
struct UnitRecord;
class World;

// Writes the server's records in the shapes the client reads: the user fields, the unit box, the
// decks, presents, missions, guilds and the public views of other players. Main thread only.
class AnswerWriter {
public:
    AnswerWriter(World& world, long long now) : world_(world), now_(now) {}

    // The user's own fields at the top level of the dictionary.
    void addUserFields(engine::Dictionary* into, const PlayerRecord& player) const;
    // The user's fields with the unit box, the six decks, the current deck and the presents.
    void addFullUser(engine::Dictionary* into, const PlayerRecord& player) const;
    engine::Dictionary* fullUser(const PlayerRecord& player) const;
    engine::Array* units(const PlayerRecord& player) const;
    static engine::Dictionary* unit(const UnitRecord& unit);
    // "deck" .. "deck6" and "current_deck".
    void addDecks(engine::Dictionary* into, const PlayerRecord& player) const;
    engine::Array* coupons(const PlayerRecord& player, bool received) const;
    engine::Dictionary* missions(const PlayerRecord& player) const;
    engine::Dictionary* team(const GuildRecord& guild) const;
    // The guilds of those ids that still exist, in the order of the ids.
    engine::Array* teams(const std::set<int>& teamIds) const;
    // The guild with its members and buildings, at the top level of the dictionary.
    void addTeam(engine::Dictionary* into, const GuildRecord& guild) const;
    // A member of a guild; its "display_rank" is its place by power among the guild's members
    // (equal powers share a place).
    engine::Dictionary* member(const PlayerRecord& player, int role, int displayRank) const;
    static int power(const PlayerRecord& player);
    // The public view of another player, as the search, scout and summary lists carry it.
    engine::Dictionary* publicPlayer(const PlayerRecord& player) const;
    engine::Array* deckUnits(const PlayerRecord& player) const;
    engine::Dictionary* buildings(const GuildRecord& guild) const;

    static int unitLevel(int xp);

private:
    World& world_;
    long long now_;
};

}  // namespace sandbox
