#include "Classes/MasterData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Classes/KivMasterDataManager.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "Classes/TableRebuild.h"
#include "Classes/UserStatusMasterDataManager.h"

namespace kiv {

namespace {

// Pairs of (evolved form, the kind that evolves into it), sorted by evolved form, one pair per
// evolved form.
using Predecessors = std::vector<std::pair<int, int>>;

struct EvolveRank {
    int id;
    int rank;
    int maxRank;
};

// Of several kinds that evolve into one form, the one with the highest id.
Predecessors predecessorsOf(const KivMasterTable& kinds, std::vector<int>& lastForms) {
    Predecessors predecessors;
    predecessors.reserve(kinds.size());
    for (const auto& [id, kind] : kinds) {
        if (kind->evolve != 0) {
            predecessors.emplace_back(kind->evolve, id);
        } else {
            lastForms.push_back(id);
        }
    }
    // Ascending ids within each evolved form, so the last of each run is the highest.
    std::stable_sort(predecessors.begin(), predecessors.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto last = std::unique(predecessors.rbegin(), predecessors.rend(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; });
    predecessors.erase(predecessors.begin(), last.base());
    return predecessors;
}

const int* predecessorOf(const Predecessors& predecessors, int form) {
    const auto found = std::lower_bound(predecessors.begin(), predecessors.end(), form,
                                        [](const auto& pair, int key) { return pair.first < key; });
    return found != predecessors.end() && found->first == form ? &found->second : nullptr;
}

// The kinds before the last form, nearest first, up to a kind without a predecessor. Each kind
// has one evolved form, so the walk back from a last form can meet no kind twice; the bound only
// guards against a table that breaks that.
void chainBefore(int lastForm, const Predecessors& predecessors, std::size_t bound, std::vector<int>& chain) {
    for (const int* before = predecessorOf(predecessors, lastForm); before != nullptr && chain.size() <= bound;
         before = predecessorOf(predecessors, *before)) {
        chain.push_back(*before);
    }
    if (chain.size() > bound) chain.clear();
}

// Refills a rank map from entries in ascending id order, reusing its nodes.
template <typename Value>
void fillInIdOrder(std::map<int, int>& ranks, const std::vector<EvolveRank>& entries, Value value) {
    TableRebuild<int> rebuild(ranks);
    for (const EvolveRank& entry : entries) rebuild.recordFor(entry.id) = value(entry);
}

}  // namespace

std::map<int, int> MasterData::_kivEvolveRank;
std::map<int, int> MasterData::_kivEvolveMaxRank;

void MasterData::calcEvolveRank() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    const std::int64_t startedAt = nowInMsec();
    const auto& kinds = KivMasterDataManager::masters;
    std::vector<int> lastForms;
    const Predecessors predecessors = predecessorsOf(kinds, lastForms);

    std::vector<EvolveRank> ranks;
    ranks.reserve(kinds.size());
    std::vector<int> chain;
    for (const int lastForm : lastForms) {
        chain.clear();
        chainBefore(lastForm, predecessors, kinds.size(), chain);
        const int steps = static_cast<int>(chain.size());
        ranks.push_back(EvolveRank{lastForm, steps, steps});
        for (std::size_t distance = 1; distance <= chain.size(); ++distance) {
            ranks.push_back(EvolveRank{chain[distance - 1], steps - static_cast<int>(distance), steps});
        }
    }
    // Every kind belongs to the chain of at most one last form, so no id comes twice.
    std::sort(ranks.begin(), ranks.end(), [](const EvolveRank& a, const EvolveRank& b) { return a.id < b.id; });
    fillInIdOrder(_kivEvolveRank, ranks, [](const EvolveRank& entry) { return entry.rank; });
    fillInIdOrder(_kivEvolveMaxRank, ranks, [](const EvolveRank& entry) { return entry.maxRank; });
    QVLogger::log(QVLogger::Debug, "%s:%d **** %d[msec] ****", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<int>(nowInMsec() - startedAt));
}

int MasterData::getEvolveRank(int masterId) {
    const auto found = _kivEvolveRank.find(masterId);
    if (found != _kivEvolveRank.end()) return found->second;
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, masterId);
    return 0;
}

int MasterData::getEvolveMaxRank(int masterId) {
    const auto found = _kivEvolveMaxRank.find(masterId);
    if (found != _kivEvolveMaxRank.end()) return found->second;
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, masterId);
    return 1;
}

int MasterData::getMaxPlayerLevel() { return UserStatusMasterDataManager::maxPlayerLv(); }

}  // namespace kiv
