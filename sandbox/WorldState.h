#pragma once

#include <map>
#include <memory>

#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/RoomRecord.h"
#include "sandbox/WorldCounters.h"

namespace sandbox {

// What a world holds that its file keeps (WorldKeeper lists the kinds): everything but the
// master data and the map, which the code makes alike on every start.
struct WorldState {
    std::map<int, std::unique_ptr<PlayerRecord>> players;  // by user id
    std::map<int, std::unique_ptr<GuildRecord>> guilds;    // by team id
    std::map<int, RoomRecord> rooms;                       // by room number
    WorldCounters counters;
};

}  // namespace sandbox
