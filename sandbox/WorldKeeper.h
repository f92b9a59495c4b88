#pragma once

#include <vector>

#include "sandbox/KeptRecords.h"
#include "sandbox/WorldState.h"
#include "sandbox/WorldStore.h"

namespace sandbox {

// Keeps a world's state in its file: reads it at the start and writes every change through.
// A new kind of record is a field list (RecordFields), a member of WorldState, a KeptRecords
// here and its line in eachKind. Main thread only.
class WorldKeeper {
public:
    explicit WorldKeeper(WorldStore& store) : store_(store) {}

    // False when the file holds no world yet.
    bool holdsAWorld() { return !store_.empty(); }
    // Replaces the state's records with the file's; throws WorldStore::Failure naming a record
    // that cannot be read.
    void load(WorldState& state);
    // Writes what changed since the last write in one transaction. False, logged, when the file
    // did not take it; the next save tries those changes again.
    bool save(const WorldState& state);

private:
    // Hands each kind's kept records with the state's records of that kind to `visit`.
    template <class State, class Visit>
    void eachKind(State& state, Visit&& visit) {
        visit(players_, state.players);
        visit(guilds_, state.guilds);
        visit(rooms_, state.rooms);
        visit(counters_, state.counters);
    }

    WorldStore& store_;
    KeptRecords<PlayerRecord> players_{"player"};
    KeptRecords<GuildRecord> guilds_{"guild"};
    KeptRecords<RoomRecord> rooms_{"room"};
    KeptRecords<WorldCounters> counters_{"counters"};
    bool failing_ = false;  // the last write failed
};

}  // namespace sandbox
