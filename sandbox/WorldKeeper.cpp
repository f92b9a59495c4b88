/*
 * Moves a world's records between memory and its SQLite file. Loading hands each stored row to the
 * kept records of the matching kind; saving gathers the differences of all kinds into one list and
 * writes them as a single transaction. The kinds are told that their changes are written only
 * after that transaction succeeded.
 */
#include "sandbox/WorldKeeper.h"

#include "engine/base/EngineLog.h"

namespace sandbox {

void WorldKeeper::load(WorldState& state) {
    for (const WorldStore::Row& row : store_.rows()) {
        bool known = false;
        bool read = false;
        std::string where;
        eachKind(state, [&](auto& kept, auto& into) {
            if (known || kept.kind() != row.kind) return;
            known = true;
            read = kept.load(row, into, where);
        });
        const std::string file = "world file " + store_.path();
        if (!known) throw WorldStore::Failure(file + " holds a record of an unknown kind: " + row.kind);
        if (!read) {
            throw WorldStore::Failure(file + ": " + row.kind + " " + std::to_string(row.key) + " cannot be read at " + where);
        }
    }
}

bool WorldKeeper::save(const WorldState& state) {
    std::vector<WorldStore::Change> changes;
    eachKind(state, [&](auto& kept, const auto& now) { kept.collect(now, changes); });
    // An unchanged world costs no transaction, and it leaves failing_ as it was, since nothing was
    // tried.
    if (changes.empty()) return true;
    if (!store_.write(changes)) {
        // Told once for a run of failures: the battle server saves on every frame.
        if (!failing_) {
            engine::log::error("sandbox: the world file did not take %zu changes: %s", changes.size(),
                               store_.lastError().c_str());
        }
        failing_ = true;
        return false;
    }
    if (failing_) engine::log::info("sandbox: the world file takes changes again");
    failing_ = false;
    eachKind(state, [](auto& kept, const auto&) { kept.written(); });
    return true;
}

}  // namespace sandbox
