/*
 * Maps request paths to a signing rule and a handler; each endpoint group registers its own paths
 * in standard(), and lookups then go by exact path.
 */
#include "sandbox/EndpointTable.h"

#include "sandbox/AccountEndpoints.h"
#include "sandbox/AdventureEndpoints.h"
#include "sandbox/GachaEndpoints.h"
#include "sandbox/GuildEndpoints.h"
#include "sandbox/HomeEndpoints.h"
#include "sandbox/PlayerEndpoints.h"
#include "sandbox/RaidEndpoints.h"
#include "sandbox/RewardEndpoints.h"
#include "sandbox/UnitEndpoints.h"

namespace sandbox {

EndpointTable EndpointTable::standard() {
    EndpointTable table;
    AccountEndpoints::addTo(table);
    HomeEndpoints::addTo(table);
    UnitEndpoints::addTo(table);
    GachaEndpoints::addTo(table);
    AdventureEndpoints::addTo(table);
    RaidEndpoints::addTo(table);
    RewardEndpoints::addTo(table);
    GuildEndpoints::addTo(table);
    PlayerEndpoints::addTo(table);
    return table;
}

void EndpointTable::add(const std::string& path, Signing signing, Handler handler) {
    // Adding a path again replaces its entry, so in standard() a later group would win over an
    // earlier one.
    entries_[path] = Entry{signing, std::move(handler)};
}

const EndpointTable::Entry* EndpointTable::find(const std::string& path) const {
    auto found = entries_.find(path);
    // Null means the path is not registered. The pointer leads into the table and must not outlive
    // it.
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::string> EndpointTable::paths() const {
    std::vector<std::string> result;
    for (const auto& [path, entry] : entries_) result.push_back(path);
    return result;
}

}  // namespace sandbox
